#include "play/TimeProgressBar.h"

#include <algorithm>

#include "platform/Tween.h"
#include "play/PlayRoot.h"

namespace wb {

void TimeProgressBar::SetViews(Image* frontProgressBarImage, std::array<SceneObject*, 3> starsTransform) {
  frontProgressBarImage_ = frontProgressBarImage;
  starsTransform_ = starsTransform;
}

void TimeProgressBar::SetUp(float elapsedTime) {
  ElapsedTime = elapsedTime;
  SetProgressBarValue();
  onProgressBarValueChanged_.Clear();
  for (int star = 0; star < 3; ++star) {
    if (elapsedTime >= STAR_THRESHOLDS[star]) break;
    offCheckTokens_[star] = onProgressBarValueChanged_.Add([this, star](float v) { StarOffCheck(star, v); });
  }
  for (int star = 0; star < 3; ++star) {
    SceneObject* object = starsTransform_[star];
    if (!object) continue;
    object->Rect().localScale = {1, 1};
    object->SetActive(elapsedTime < STAR_THRESHOLDS[star]);
  }
}

int TimeProgressBar::GetStarCount() const {
  if (ElapsedTime >= 420) return 0;
  if (ElapsedTime >= 300) return 1;
  if (ElapsedTime >= 180) return 2;
  return 3;
}

void TimeProgressBar::SetProgressBarValue() {
  if (frontProgressBarImage_) frontProgressBarImage_->SetFillAmount(std::clamp(1 - ElapsedTime / TOTAL_TIME, 0.f, 1.f));
  onProgressBarValueChanged_.Invoke(ElapsedTime);
}

void TimeProgressBar::Update(float deltaTime) {
  if (!stage_ || stage_->state != GameState::Play) return;
  // The coin popup covers the board like the pause, but opens from the balance's button and
  // from a hint the player cannot pay, without a change of state: no time runs under it.
  if (PlayRoot* game = PlayRoot::Get(); game && game->PopupShowing(PlayRoot::PlayPopup::Coins)) return;
  if (clockWaits_ && clockWaits_()) return;
  ElapsedTime += deltaTime;
  SetProgressBarValue();
}

void TimeProgressBar::StarOffCheck(int star, float value) {
  if (value < STAR_THRESHOLDS[star]) return;
  if (SceneObject* object = starsTransform_[star]) {
    auto sequence = Tweens::NewSequence();
    sequence.Append(Tweens::Scale(object->Rect(), 1.2f, 0.1f));
    sequence.Append(Tweens::Scale(object->Rect(), 0.f, 0.2f));
  }
  onProgressBarValueChanged_.Remove(offCheckTokens_[star]);
}

}  // namespace wb
