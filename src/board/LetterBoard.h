#pragma once
// One letter cell: a background picture and a letter, plus the cell's model state. The same
// class is used for the 90 grid cells and for the cells of every block.
#include <array>
#include <memory>
#include <string>

#include "content/CellData.h"
#include "model/LetterBoardCS.h"
#include "platform/Component.h"
#include "platform/Graphic.h"
#include "platform/Text.h"
#include "platform/Tween.h"

namespace wb {

class FittedBlock;

class LetterBoard : public Component {
 public:
  /// A vanishing cell first grows to this scale in this share of its time, then shrinks away.
  static constexpr float HIDE_GROW_SCALE = 1.2f;
  static constexpr float HIDE_GROW_SHARE = 0.1f;
  static constexpr float HIDE_SHRINK_SHARE = 0.9f;
  using CS = LetterBoardCS;
  enum class State { None = 0, Unused = 1, StartCompleted = 2 };
  enum class SpriteKind { Normal = 0, StartComplete = 1, PuzzlePiece = 2, Hint = 3 };

  /// The four background pictures in SpriteKind order, the background and the letter.
  void SetViews(std::array<std::string, 4> boardSprites, Image* image, Text* letterText);

  std::shared_ptr<CellData> Cell = std::make_shared<CellData>(0, 0, "");
  State BoardState = State::Unused;
  int GaroMapDataIndex = -1;
  int SeroMapDataIndex = -1;
  CS ChangedState = CS::None;

  FittedBlock* FittedPuzzlePiece() const;
  void SetFittedPuzzlePiece(FittedBlock* piece);
  bool HasFittedPuzzlePiece() const { return FittedPuzzlePiece() != nullptr; }

  /// The letter shown (not Cell->letter).
  std::string Letter() const;
  void SetLetter(const std::string& letter);

  void Rewind();
  void SetSprite(SpriteKind kind);
  void CopySprite(const LetterBoard& other);
  const std::string& Sprite() const;
  void SetShouldFit();
  void SetTextColor(Color color);
  void SetImageColor(Color color);
  void SetOriginColor() { SetImageColor(Color::White()); }
  void SetAlpha(float a);
  void PlayHideAnimation(float duration);
  /// The block cell lying on this grid cell, and its position in the block.
  LetterBoard* GetFittedLetterBoard(int& index) const;

  Image* BackgroundImage() const { return image_; }
  Text* LetterText() const { return letterText_; }

 private:
  std::array<std::string, 4> boardSprites_;
  Image* image_ = nullptr;
  Text* letterText_ = nullptr;
  Ref<Component> fittedPuzzlePiece_;
  Sequence hideSequence_;
};

}  // namespace wb
