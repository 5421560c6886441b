#pragma once
// One stage button of the stage list: the stage number while it is open, a lock while it is
// not, the stars of its last clear and a mark when that clear was without the easy mode.
#include <array>
#include <functional>

#include "persistence/ProgressData.h"
#include "platform/Component.h"
#include "platform/Graphic.h"
#include "platform/Routine.h"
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
  /// An open stage starts; a locked one shakes its lock and says what opens it.
  void OnButtonClick();
  int StageIndex() const { return stageIndex_; }
  bool Unlocked() const { return unlocked_; }

  static constexpr const char* LOCKED_TOAST = "앞 단계를 먼저 깨 주세요";
  static constexpr float LOCK_SHAKE_SECONDS = 0.3f;
  static constexpr float LOCK_SHAKE_REACH = 8;  // units either way

 private:
  Routine ShakeLock();
  Views views_;
  int stageIndex_ = 0;
  bool unlocked_ = false;
  RoutineHandle shake_;
  std::function<void(int)> onButtonClick_;
};

}  // namespace wb
