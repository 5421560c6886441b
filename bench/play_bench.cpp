// The play screen: the judgement of one drag step, one frame during a drag, a stage set-up.
#include <memory>

#include <benchmark/benchmark.h>

#include "app/GameApp.h"
#include "board/BoardGenerator.h"
#include "frontends/headless/HeadlessHost.h"
#include "persistence/StageController.h"
#include "pieces/PuzzlePieceController.h"
#include "platform/Input.h"
#include "play/GameController.h"
#include "shell/GameMgr.h"
#include "shell/ScreenMgr.h"
#include "shell/screens/PlayScreen.h"

namespace {

// A game on the play screen with a late, large stage, and a block lifted from the tray.
struct PlayBench {
  wb::HeadlessHost host;
  std::unique_ptr<wb::GameApp> app;
  wb::PuzzlePieceController* pieces = nullptr;
  wb::GameController* controller = nullptr;
  wb::PointerEvent drag;

  PlayBench() {
    wb::Options options;
    options.width = 720;
    options.height = 1280;
    options.dataDir = "/tmp/wordblocks-bench";
    options.stage = 150;
    app = std::make_unique<wb::GameApp>(options, host);
    for (int i = 0; i < 40; ++i) app->Frame(1.f / 30);
    auto* screens = wb::MonoSingleton<wb::ScreenMgr>::Instance();
    auto* play = dynamic_cast<wb::PlayScreen*>(screens->GetScreenInfo(wb::ScreenId::Play));
    controller = play->Controller();
    pieces = play->Object().GetComponentInChildren<wb::PuzzlePieceController>(true);
  }
  void Lift() {
    wb::PuzzlePiece* block = pieces->NotFitPuzzlePieces().front();
    wb::RectF r = block->Rect().WorldRect();
    wb::Vec2 press{r.x + r.w / 2, r.y + r.h / 2};
    wb::Input::PushPointerDown(1, press);
    wb::Input::PushPointerMove(1, {press.x, press.y + 60});
    app->Frame(1.f / 30);
    drag.pointerId = 1;
    drag.pressPosition = press;
    drag.position = {360, 700};
  }
};

void BM_JudgementOfOneDragStep(benchmark::State& state) {
  PlayBench bench;
  bench.Lift();
  float x = 300;
  for (auto _ : state) {
    x = x > 420 ? 300 : x + 7;  // moving over the board, crossing cells
    bench.drag.position = {x, 700};
    bench.pieces->OnScrollRectDrag(bench.drag);
  }
}
BENCHMARK(BM_JudgementOfOneDragStep);

void BM_PlayScreenFrameDuringADrag(benchmark::State& state) {
  PlayBench bench;
  bench.Lift();
  wb::RecordingCanvas canvas;
  float x = 300;
  for (auto _ : state) {
    x = x > 420 ? 300 : x + 7;
    wb::Input::PushPointerMove(1, {x, 700});
    bench.app->Frame(1.f / 30);
    canvas.Clear();
    bench.app->GetEngine().Draw(canvas);
  }
}
BENCHMARK(BM_PlayScreenFrameDuringADrag);

// The play screen while the player only looks: the frame logic and the comparison that finds
// nothing to draw, then the same frame drawn whole, for scale.
void BM_IdlePlayScreenFrame(benchmark::State& state) {
  PlayBench bench;
  wb::RecordingCanvas canvas;
  auto& engine = bench.app->GetEngine();
  for (auto _ : state) {
    bench.app->Frame(1.f / 30);
    engine.Render(canvas, wb::Color::Black(), false);
  }
}
BENCHMARK(BM_IdlePlayScreenFrame);

void BM_IdlePlayScreenFrameDrawnWhole(benchmark::State& state) {
  PlayBench bench;
  wb::RecordingCanvas canvas;
  auto& engine = bench.app->GetEngine();
  for (auto _ : state) {
    bench.app->Frame(1.f / 30);
    canvas.Clear();
    engine.Render(canvas, wb::Color::Black(), true);
  }
}
BENCHMARK(BM_IdlePlayScreenFrameDrawnWhole);

void BM_StageSetUp(benchmark::State& state) {
  PlayBench bench;
  for (auto _ : state) {
    bench.controller->Rewind();
    state.PauseTiming();
    bench.app->Frame(1.f / 30);  // frees the blocks of the last set-up
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StageSetUp);

}  // namespace
