#include "frontends/headless/HeadlessRun.h"

#include <string>

#include "app/GameApp.h"
#include "frontends/headless/HeadlessHost.h"
#include "platform/Log.h"
#include "platform/QuitSignals.h"

namespace wb {

int RunHeadless(const Options& options) {
  HeadlessHost host;
  Options o = options;
  if (!o.frames && !o.autoplay && !o.autoplayBlocks) o.frames = 300;
  GameApp app(o, host);
  Engine& engine = app.GetEngine();
  RecordingCanvas canvas;
  long frames = 0;
  while (!host.quitRequested && !QuitSignals::Raised() && !app.FramesDone(frames)) {
    app.Frame(app.FrameSeconds());
    canvas.Clear();
    engine.Render(canvas, Color::Black(), false);
    ++frames;
  }
  engine.Quit();
  Log::Info("headless run ended after " + std::to_string(frames) + " frames");
  return app.ExitCode();
}

}  // namespace wb
