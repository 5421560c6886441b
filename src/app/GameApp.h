#pragma once
// Starts one game: the data folder, the random seed, the engine and the scene.
#include <memory>

#include "app/Options.h"
#include "platform/Engine.h"

namespace wb {

class GameApp {
 public:
  GameApp(const Options& options, Host& host);
  Engine& GetEngine() { return *engine_; }
  /// Seconds of one frame at the frame rate in force (the game's own or --fps).
  float FrameSeconds() const;
  /// Whether the run has reached its --frames limit (counted from the first frame).
  bool FramesDone(long framesRun) const;

 private:
  Options options_;
  std::unique_ptr<Engine> engine_;
};

/// Runs the game without a window; the exit code of the application.
int RunHeadless(const Options& options);

}  // namespace wb
