#include "board/LetterBoard.h"

#include "board/FittedBlock.h"
#include "platform/SceneObject.h"
#include "ui/ExpansionMethod.h"

namespace wb {

void LetterBoard::SetViews(std::array<std::string, 4> boardSprites, Image* image, Text* letterText) {
  boardSprites_ = std::move(boardSprites);
  image_ = image;
  letterText_ = letterText;
}

FittedBlock* LetterBoard::FittedPuzzlePiece() const { return static_cast<FittedBlock*>(fittedPuzzlePiece_.Get()); }

void LetterBoard::SetFittedPuzzlePiece(FittedBlock* piece) {
  fittedPuzzlePiece_ = piece ? piece->Handle() : Ref<Component>();
}

std::string LetterBoard::Letter() const { return letterText_ ? letterText_->Value() : std::string(); }
void LetterBoard::SetLetter(const std::string& letter) {
  if (letterText_) letterText_->SetText(letter);
}

void LetterBoard::Rewind() {
  // A hide animation from the last play must not hide the cell again later.
  hideSequence_.Kill();
  ChangedState = CS::None;
  BoardState = State::Unused;
  SetSprite(SpriteKind::Normal);
  GaroMapDataIndex = SeroMapDataIndex = -1;
  fittedPuzzlePiece_.Reset();
  SetLetter("");
  SetTextColor(Color::Black());
  SetImageColor(Color::White());
  SetAlpha(1);
  Rect().localScale = {1, 1};
  Object().SetActive(true);
}

void LetterBoard::SetSprite(SpriteKind kind) {
  if (image_) image_->SetPicture(boardSprites_[static_cast<int>(kind)]);
}

void LetterBoard::CopySprite(const LetterBoard& other) {
  if (image_) image_->SetPicture(other.Sprite());
}

const std::string& LetterBoard::Sprite() const {
  static const std::string none;
  return image_ ? image_->Picture() : none;
}

void LetterBoard::SetShouldFit() {
  ChangedState = CS::Hint;
  SetSprite(SpriteKind::Hint);
}

void LetterBoard::SetTextColor(Color color) {
  if (letterText_) letterText_->SetColor(color);
}

void LetterBoard::SetImageColor(Color color) {
  if (image_) image_->SetColor(color);
}

void LetterBoard::SetAlpha(float a) {
  if (image_) ExpansionMethod::SetAlpha(*image_, a);
  if (letterText_) ExpansionMethod::SetAlpha(*letterText_, a);
}

void LetterBoard::PlayHideAnimation(float duration) {
  ChangedState = CS::Hide;
  hideSequence_.Kill();
  if (duration <= 0) {
    if (image_) ExpansionMethod::SetAlpha(*image_, 0);
    Rect().localScale = {0, 0};
    Object().SetActive(false);
    return;
  }
  auto self = Handle<LetterBoard>();
  hideSequence_ = Tweens::NewSequence();
  hideSequence_.Append(Tweens::Scale(Rect(), HIDE_GROW_SCALE, duration * HIDE_GROW_SHARE));
  hideSequence_.Append(Tweens::Scale(Rect(), 0.f, duration * HIDE_SHRINK_SHARE));
  if (image_) hideSequence_.Join(Tweens::Alpha(*image_, 0, duration));
  hideSequence_.OnComplete([self] {
    if (auto* cell = self.Get()) cell->Object().SetActive(false);
  });
}

LetterBoard* LetterBoard::GetFittedLetterBoard(int& index) const {
  index = 0;
  FittedBlock* piece = FittedPuzzlePiece();
  return piece ? piece->CellOn({Cell->x, Cell->y}, index) : nullptr;
}

}  // namespace wb
