#pragma once
// A robot that goes through the whole game as a player does, with real pointer events: from
// the title to the main menu and the stage list, to the page of the player's next stage and
// that stage's button, through the stage start popup (choosing the mode it was asked for),
// plays the stage with the stage robot, waits out the clear celebration, closes an
// interstitial advertisement if one shows, and goes back to the list.
#include <functional>
#include <optional>
#include <string>

#include "model/GameMode.h"
#include "platform/Component.h"
#include "platform/Routine.h"
#include "shell/ScreenId.h"

namespace wb {

class SceneObject;

class WholeGameRobot : public Component {
 public:
  struct Outcome {
    int stage = -1;
    std::string error;  // empty when the way through the game went as it should
  };
  /// The mode to choose in the stage start popup (none: the one it shows).
  void SetMode(std::optional<GameMode> mode) { mode_ = mode; }
  /// Called once at the end, back on the stage list or where it got stuck.
  void SetOnFinished(std::function<void(const Outcome&)> onFinished) { onFinished_ = std::move(onFinished); }

  void Start() override;
  Routine Run();

 private:
  Routine Tap(SceneObject& object);
  /// Waits until that screen is shown and no fade runs; false when it never comes.
  Routine WaitForScreen(ScreenId id, bool& arrived);
  Routine WaitFor(std::function<bool()> condition, float seconds, bool& held);
  Routine ChooseInStageStartPopup(bool& ok);
  Routine AfterTheClear(bool& ok);
  void Fail(const std::string& why);
  SceneObject* Find(const std::string& path) const;

  std::optional<GameMode> mode_;
  std::function<void(const Outcome&)> onFinished_;
  Outcome outcome_;
  bool stagePlayed_ = false;
  static constexpr int POINTER = 8;
};

}  // namespace wb
