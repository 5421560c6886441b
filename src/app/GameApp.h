#pragma once
// Starts one game: the data folder, the random seed, the engine and the scene; then, as the
// command line asks, the play screen on a stage and the robot player.
#include <memory>
#include <optional>
#include <string>

#include "app/Options.h"
#include "platform/Engine.h"

namespace wb {

class GameApp {
 public:
  GameApp(const Options& options, Host& host);
  Engine& GetEngine() { return *engine_; }
  /// One frame, with the start-up steps the command line asked for after the first.
  void Frame(float deltaTime);
  /// Seconds of one frame at the frame rate in force (the game's own or --fps).
  float FrameSeconds() const;
  /// Whether the run has reached its --frames limit (counted from the first frame).
  bool FramesDone(long framesRun) const;
  /// Exit status: 2 when the command line named something that does not exist.
  int ExitCode() const { return exitCode_; }

 private:
  void AfterFirstFrame();
  void Finish(const std::string& summary);
  std::string Summary(int stage, bool fromTitle = false) const;
  /// --autoplay without --stage: the robot goes through the whole game from the title.
  bool FromTitle() const { return options_.autoplay && !options_.stage && !options_.daily; }
  /// Makes the day's stage the one the play screen sets up; false (and the game ends) if it
  /// cannot be made.
  bool OpenDay(const CalendarDate& date);
  /// The summary's member naming what was played: the stage, or the day.
  std::string StageMember(int stage) const;
  void StartWholeGameRobot();
  /// The robot on the stage of the options, once that stage is set up.
  void StartStageRobot();

  Options options_;
  std::unique_ptr<Engine> engine_;
  long frames_ = 0;
  int lastStars_ = 0, lastCoins_ = 0;
  float elapsedAtClear_ = 0;
  int exitCode_ = 0;
  std::optional<int> robotStage_;  // the stage the robot is to play, while it waits to start
};

}  // namespace wb
