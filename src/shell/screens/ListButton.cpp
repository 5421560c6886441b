#include "shell/screens/ListButton.h"

#include "platform/SceneObject.h"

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
  if (views_.buttonImage) views_.buttonImage->SetTakesHits(isUnlock);
  if (views_.stageText) views_.stageText->Object().SetActive(isUnlock);
  Show(views_.lockMark, !isUnlock);
  Show(views_.starsParent, progressData.completed);
  if (!progressData.completed) return;
  for (int i = 0; i < static_cast<int>(views_.stars.size()); ++i) Show(views_.stars[i], i < progressData.star);
  Show(views_.unCheckMark, !progressData.checkMode);
}

void ListButton::OnButtonClick() {
  if (onButtonClick_) onButtonClick_(stageIndex_);
}

}  // namespace wb
