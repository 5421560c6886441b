#include "shell/screens/ListButton.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio/SoundMgr.h"
#include "platform/FrameClock.h"
#include "platform/SceneObject.h"
#include "platform/Toast.h"

namespace wb {
namespace {
void Show(SceneObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

void ListButton::SetUp(int stageIndex, std::function<void(int)> onButtonClick) {
  stageIndex_ = stageIndex;
  onButtonClick_ = std::move(onButtonClick);
  if (views_.stageText) views_.stageText->SetText(std::to_string(stageIndex + 1));
}

void ListButton::Rewind(bool isUnlock, const ProgressData& progressData) {
  unlocked_ = isUnlock;
  // A locked face takes the press too: a tap on it is answered, not lost.
  if (views_.buttonImage) views_.buttonImage->SetTakesHits(true);
  if (views_.stageText) views_.stageText->Object().SetActive(isUnlock);
  Show(views_.lockMark, !isUnlock);
  Show(views_.starsParent, progressData.completed);
  if (!progressData.completed) return;
  for (int i = 0; i < static_cast<int>(views_.stars.size()); ++i) Show(views_.stars[i], i < progressData.star);
  Show(views_.unCheckMark, !progressData.checkMode);
}

void ListButton::OnButtonClick() {
  if (unlocked_) {
    if (onButtonClick_) onButtonClick_(stageIndex_);
    return;
  }
  SoundMgr::Play("button1");
  Toast::Show(LOCKED_TOAST);
  shake_ = Routines::Start(ShakeLock(), this);
}

Routine ListButton::ShakeLock() {
  SceneObject* lock = views_.lockMark;
  if (!lock) co_return;
  SceneObject* icon = lock->Find("Icon");
  UiRect& shaken = (icon ? *icon : *lock).Rect();
  const Vec2 rest = shaken.anchoredPosition;
  for (float t = 0; t < LOCK_SHAKE_SECONDS;) {
    t += FrameClock::DeltaTime();
    const float k = std::min(1.f, t / LOCK_SHAKE_SECONDS);
    shaken.anchoredPosition = rest + Vec2{LOCK_SHAKE_REACH * (1 - k) * std::sin(k * 5 * std::numbers::pi_v<float>), 0};
    co_await NextFrame{};
  }
  shaken.anchoredPosition = rest;
}

}  // namespace wb
