#pragma once
// One stage button of the stage list: the stage number while it is open, a lock while it is
// not, the stars of its last clear and a mark when that clear was without the easy mode.
#include <array>
#include <functional>

#include "persistence/ProgressData.h"
#include "platform/Component.h"
#include "platform/Graphic.h"
#include "platform/Text.h"

namespace wb {

class ListButton : public Component {
 public:
  struct Views {
    Image* buttonImage = nullptr;
    Text* stageText = nullptr;
    SceneObject* unCheckMark = nullptr;
    SceneObject* lockMark = nullptr;
    std::array<SceneObject*, ProgressData::MAX_STAR> stars{};
    SceneObject* starsParent = nullptr;
  };
  void SetViews(const Views& views) { views_ = views; }

  void SetUp(int stageIndex, std::function<void(int)> onButtonClick);
  void Rewind(bool isUnlock, const ProgressData& progressData);
  void OnButtonClick();
  int StageIndex() const { return stageIndex_; }

 private:
  Views views_;
  int stageIndex_ = 0;
  std::function<void(int)> onButtonClick_;
};

}  // namespace wb
