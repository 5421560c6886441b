#include "app/GameApp.h"

#include "frontends/headless/HeadlessHost.h"
#include "platform/DataFolder.h"
#include "platform/FrameClock.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "scene/GameScene.h"
#include "shell/GameMgr.h"
#include "shell/PopupMgr.h"
#include "shell/ScreenMgr.h"

namespace wb {

GameApp::GameApp(const Options& options, Host& host) : options_(options) {
  if (!options.dataDir.empty()) DataFolder::SetRoot(options.dataDir);
  if (options.seed) Random::Seed(*options.seed);
  MonoSingleton<GameMgr>::ResetForNewGame();
  MonoSingleton<ScreenMgr>::ResetForNewGame();
  MonoSingleton<PopupMgr>::ResetForNewGame();
  engine_ = std::make_unique<Engine>(host);
  engine_->GetScene().SetScreenSize({static_cast<float>(options.width), static_cast<float>(options.height)});
  BuildGameScene(engine_->GetScene());
}

float GameApp::FrameSeconds() const {
  int fps = options_.fpsGiven ? options_.fps : FrameClock::TargetFrameRate();
  return 1.f / static_cast<float>(fps);
}

bool GameApp::FramesDone(long framesRun) const { return options_.frames && framesRun >= *options_.frames; }

int RunHeadless(const Options& options) {
  HeadlessHost host;
  Options o = options;
  if (!o.frames) o.frames = 300;
  GameApp app(o, host);
  Engine& engine = app.GetEngine();
  RecordingCanvas canvas;
  long frames = 0;
  while (!host.quitRequested && !app.FramesDone(frames)) {
    engine.Frame(app.FrameSeconds());
    canvas.Clear();
    engine.Draw(canvas);
    ++frames;
  }
  engine.Quit();
  Log::Info("headless run ended after " + std::to_string(frames) + " frames");
  return 0;
}

}  // namespace wb
