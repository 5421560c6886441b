// One frame, update and draw, of a scene of 500 objects each with a running tween.
#include <benchmark/benchmark.h>

#include "frontends/headless/HeadlessHost.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "platform/UiScaler.h"

namespace {

void BM_FrameOf500TweenedObjects(benchmark::State& state) {
  wb::HeadlessHost host;
  wb::Engine engine(host);
  engine.GetScene().SetScreenSize({720, 1280});
  wb::Tweens::SetCapacity(600, 100);
  engine.GetScene().Load([](wb::SceneObject& root) {
    wb::SceneObject& canvas = root.AddChild("Canvas");
    canvas.AddComponent<wb::UiScaler>();
    for (int i = 0; i < 500; ++i) {
      wb::SceneObject& o = canvas.AddChild("cell");
      o.Rect().Place({0, 0}, {static_cast<float>(i % 20) * 36, static_cast<float>(i / 20) * 50}, {32, 32}, {0, 0});
      auto& image = o.AddComponent<wb::Image>();
      image.SetCornerRadius(6);
      if (i % 5 == 0) o.AddChild("letter").AddComponent<wb::Text>().SetText("가");
      wb::Tweens::Scale(o.Rect(), 1.2f, 0.8f).SetLoops(-1, wb::LoopType::Yoyo);
    }
  });
  wb::RecordingCanvas canvas;
  for (auto _ : state) {
    engine.Frame(1.f / 30);
    canvas.Clear();
    engine.Draw(canvas);
    benchmark::DoNotOptimize(canvas.fills);
  }
}
BENCHMARK(BM_FrameOf500TweenedObjects);

}  // namespace
