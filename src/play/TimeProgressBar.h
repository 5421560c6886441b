#pragma once
// The play time of the stage: a bar that empties over 420 seconds and three stars that go
// out at 180, 300 and 420 seconds. Time runs only while the stage is played.
#include <array>
#include <functional>
#include <vector>

#include "model/Stage.h"
#include "platform/Component.h"
#include "platform/Graphic.h"
#include "platform/Listeners.h"
#include "platform/SceneObject.h"

namespace wb {

class TimeProgressBar : public Component {
 public:
  static constexpr float TOTAL_TIME = 420.0f;
  /// When star 0, 1 and 2 go out.
  static constexpr std::array<float, 3> STAR_THRESHOLDS{420.f, 300.f, 180.f};

  void SetViews(Image* frontProgressBarImage, std::array<SceneObject*, 3> starsTransform);
  /// The stage being played: time runs while its play state is Play.
  void SetStage(const model::Stage* stage) { stage_ = stage; }
  /// While this says so the clock waits, though the stage is played (the tutorial's pages
  /// that only ask to be read).
  void SetClockWaits(std::function<bool()> waits) { clockWaits_ = std::move(waits); }

  float ElapsedTime = 0;
  void SetUp(float elapsedTime);
  int GetStarCount() const;
  void SetProgressBarValue();
  int OffCheckCount() const { return onProgressBarValueChanged_.Count(); }

  void Update(float deltaTime) override;

 private:
  void StarOffCheck(int star, float value);
  const model::Stage* stage_ = nullptr;
  std::function<bool()> clockWaits_;
  Image* frontProgressBarImage_ = nullptr;
  std::array<SceneObject*, 3> starsTransform_{};
  Listeners<float> onProgressBarValueChanged_;
  std::array<Listeners<float>::Token, 3> offCheckTokens_{};
};

}  // namespace wb
