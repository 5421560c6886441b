// The browser's entry point. The page (index.html, page.js) owns the event loop: it calls
// wb_frame from its animation frames at the rate the game asks, hands over pointer, wheel and
// key events once the game is ready, and pauses the game when the page is hidden. The data
// folder is an in-memory folder that the page fills from the browser's storage (deciphering
// the saves) before it calls main, and copies back to it after every change.
#include <algorithm>
#include <cstdint>
#include <memory>

#include <emscripten.h>

#include "app/GameApp.h"
#include "app/Options.h"
#include "frontends/web/WebCanvas.h"
#include "frontends/web/WebCipher.h"
#include "frontends/web/WebHost.h"
#include "persistence/DailyController.h"
#include "persistence/EncryptUtils.h"
#include "persistence/SaveController.h"
#include "persistence/StageController.h"
#include "platform/DataFolder.h"
#include "platform/FrameClock.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "shell/GameMgr.h"
#include "shell/PopupMgr.h"
#include "shell/ScreenMgr.h"

// Whether the canvas needs drawing whole: a picture has been decoded since the last frame,
// or the browser dropped the canvas's pixels.
// The page's bands above and below the game take the colours of the game's edges after each
// whole redraw (a screen change), so a tall phone shows one picture, not a frame around it.
// The bodies of EM_JS are JavaScript: the C++ formatter stays out of them.
// clang-format off
EM_JS(void, wb_js_drawn_whole, (), { if (Module.wbDrawnWhole) Module.wbDrawnWhole(); });
// clang-format on
// clang-format off
EM_JS(int, wb_js_take_redraw_whole, (), {
  const whole = Module.wbWholeRedraw === true;
  Module.wbWholeRedraw = false;
  return whole ? 1 : 0;
});
// clang-format on
// clang-format off
EM_JS(int, wb_js_canvas_width, (), { return Module.wbCanvas.width; });
// clang-format on
// clang-format off
EM_JS(int, wb_js_canvas_height, (), { return Module.wbCanvas.height; });
// clang-format on
// clang-format off
EM_JS(void, wb_js_files_changed, (), { Module.wbFilesChanged(); });
// clang-format on
// Another tab holds the saves' lock: this one plays without writing until it has the lock.
// clang-format off
EM_JS(int, wb_js_saves_held_by_another, (), { return Module.wbSavesHeldByAnother ? 1 : 0; });
// clang-format on

namespace {

constexpr const char* DATA_FOLDER = "/wordblocks";
// The page's own colour, under anything the game leaves undrawn.
constexpr wb::Color PAGE_BACKGROUND = wb::Color::Hex(0xFFF6E9);
constexpr int QUIET_FRAMES_BEFORE_IDLE = 15;
constexpr double IDLE_FRAME_SECONDS = 1.0;
// An idle frame's step: its gap, and a little more for a late timer; a longer gap (the
// machine was asleep) is not made up.
constexpr float IDLE_MAX_STEP = 1.1f;

struct WebGame {
  wb::WebHost host;
  wb::WebCanvas canvas;
  std::unique_ptr<wb::GameApp> app;
  double lastTime = 0;
  bool redrawWhole = true;
  bool lastFrameChanged = false;
  int quietFrames = 0;
  bool advanced = false;  // wb_update ran the frame that wb_frame is to draw
};
WebGame* game = nullptr;

wb::Scene* GameScene() { return game ? &game->app->GetEngine().GetScene() : nullptr; }

/// Runs the game up to `nowMs` (the page's clock). A frame's step is capped (a stall is not
/// made up), except while the game idles: its frames are spaced out on purpose and each
/// takes its whole gap, so the time bar keeps real time. The first frame after a pause
/// counts as one frame's time.
void AdvanceTo(double nowMs) {
  float frameSeconds = 1.f / static_cast<float>(wb::FrameClock::TargetFrameRate());
  float dt = game->lastTime > 0 ? static_cast<float>((nowMs - game->lastTime) / 1000.0) : frameSeconds;
  game->lastTime = nowMs;
  bool idle = game->quietFrames >= QUIET_FRAMES_BEFORE_IDLE;
  wb::FrameClock::SetMaxStep(idle ? IDLE_MAX_STEP : wb::FrameClock::MAX_STEP);
  game->app->Frame(dt);
}

}  // namespace

extern "C" {

/// One game frame at `nowMs`. Draws only what changed, on the canvas that keeps its pixels.
/// Returns the milliseconds until the next frame is due: the game's own rate, or, when the
/// screen has been still for half a second and nothing is due, one frame a second (the
/// time bar creeps a few pixels a second: a step a second shows it as well). Input (see wb_wake) or anything due bring
/// the game's rate back: nothing on screen starts moving by itself.
///
/// Still means no two changed frames in a row: on a phone's dense screen the time bar moves
/// a pixel every few frames, which must not keep the game awake, while a pulse or a glide
/// changes every frame.
EMSCRIPTEN_KEEPALIVE double wb_frame(double nowMs) {
  if (!game) return 1000;
  float frameSeconds = 1.f / static_cast<float>(wb::FrameClock::TargetFrameRate());
  auto& engine = game->app->GetEngine();
  if (!game->advanced) AdvanceTo(nowMs);
  game->advanced = false;
  wb::Vec2 screen = engine.GetScene().ScreenSize();
  game->canvas.SetScreenHeight(screen.y);
  bool whole = game->redrawWhole || wb_js_take_redraw_whole();
  game->redrawWhole = false;
  wb::Engine::Drawn drawn = engine.Render(game->canvas, PAGE_BACKGROUND, whole);
  if (drawn.whole) wb_js_drawn_whole();
  bool idle = game->quietFrames >= QUIET_FRAMES_BEFORE_IDLE;
  bool moving = !idle && drawn.any && game->lastFrameChanged;
  game->lastFrameChanged = drawn.any;
  game->quietFrames = moving || engine.SomethingDue() ? 0 : game->quietFrames + 1;
  if (game->quietFrames >= QUIET_FRAMES_BEFORE_IDLE) {
    game->quietFrames = QUIET_FRAMES_BEFORE_IDLE;  // stays idle through one lone change
    return IDLE_FRAME_SECONDS * 1000;
  }
  return frameSeconds * 1000;
}

/// Wakes the scene that main built (the page calls it in the task after main's).
EMSCRIPTEN_KEEPALIVE void wb_wake_scene() {
  if (wb::Scene* scene = GameScene()) scene->ReleaseWake();
}

/// Runs a frame without drawing it; the next wb_frame draws it. The page splits the first
/// frame so (its start-up calls, then its drawing): neither holds the page for long.
EMSCRIPTEN_KEEPALIVE void wb_update(double nowMs) {
  if (!game || game->advanced) return;
  AdvanceTo(nowMs);
  game->advanced = true;
}

/// Input is about to reach an idling game: its clock catches up first, so the frame that
/// takes the input starts from now and its animations start from their beginning.
EMSCRIPTEN_KEEPALIVE void wb_wake(double nowMs) {
  if (!game || game->quietFrames < QUIET_FRAMES_BEFORE_IDLE) return;
  AdvanceTo(nowMs);
  game->quietFrames = 0;
}

EMSCRIPTEN_KEEPALIVE void wb_pointer_down(int id, float x, float y) { wb::Input::PushPointerDown(id, {x, y}); }
EMSCRIPTEN_KEEPALIVE void wb_pointer_move(int id, float x, float y) { wb::Input::PushPointerMove(id, {x, y}); }
EMSCRIPTEN_KEEPALIVE void wb_pointer_up(int id, float x, float y) { wb::Input::PushPointerUp(id, {x, y}); }
EMSCRIPTEN_KEEPALIVE void wb_pointer_cancel(int id) { wb::Input::PushPointerCancel(id); }
/// The wheel's movement in screen pixels, as the page reports it (x to the right, y towards
/// the player): scroll views move as far as the wheel did.
EMSCRIPTEN_KEEPALIVE void wb_wheel(float x, float y, float dxPixels, float dyPixels) {
  wb::Input::PushWheelPixels({x, y}, {-dxPixels, -dyPixels});
}
EMSCRIPTEN_KEEPALIVE void wb_key_back() { wb::Input::PushKey(wb::Key::Back); }
EMSCRIPTEN_KEEPALIVE void wb_key_digit(int digit) {
  if (digit >= 0 && digit <= 9) wb::Input::PushKey(static_cast<wb::Key>(static_cast<int>(wb::Key::Digit0) + digit));
}

/// More of the game's font has arrived: texts are measured and laid out again, and drawn whole.
EMSCRIPTEN_KEEPALIVE void wb_fonts_changed() {
  if (!game) return;
  game->canvas.ForgetMeasures();
  wb::Fonts::Changed();
  game->redrawWhole = true;
}

EMSCRIPTEN_KEEPALIVE void wb_resize(float w, float h) {
  if (wb::Scene* scene = GameScene()) scene->SetScreenSize({w, h});
  if (game) game->redrawWhole = true;  // a resized canvas has lost its pixels
}

/// The page was hidden (1) or shown again (0). Hiding saves the stage and the preferences
/// before the call returns, so a page that is closed next has lost nothing.
EMSCRIPTEN_KEEPALIVE void wb_pause(int paused) {
  if (!game) return;
  game->app->GetEngine().Pause(paused != 0);
  if (!paused) {
    game->lastTime = 0;
    game->redrawWhole = true;
  }
}

/// Whether the game is at its root: the title screen with no popup open, where the back
/// gesture leaves the page instead of reaching the game.
EMSCRIPTEN_KEEPALIVE int wb_at_root() {
  auto* screens = wb::MonoSingleton<wb::ScreenMgr>::Instance();
  auto* popups = wb::MonoSingleton<wb::PopupMgr>::Instance();
  if (!screens || screens->IsFading()) return 0;
  wb::GameScreen* active = screens->ActiveScreen();
  bool title = active && active == screens->GetScreenInfo(wb::ScreenId::Title);
  return title && (!popups || popups->GetOpenPopupCount() == 0) ? 1 : 0;
}

// The tab that held the saves has closed and this one has its lock: the page has put the
// stored files back in the folder, and the game reads them again before it writes anything.
// The stage this tab has open keeps its own snapshot, which its blocks are working on.
EMSCRIPTEN_KEEPALIVE void wb_saves_taken_over() {
  wb::Prefs::Load();
  if (auto* game = wb::MonoSingleton<wb::GameMgr>::Instance()) {
    wb::StageController* stages = game->GetStageController();
    if (stages) stages->LoadProgressDatas();
    if (wb::SaveController* saves = game->GetSaveController()) saves->LoadKeeping(stages ? stages->ActiveStage() : -1);
    if (wb::DailyController* days = game->Daily()) days->LoadKeepingActive();
    game->SetCoin(game->Coin());  // the balance shown is the stored one
  }
  wb::DataFolder::SetHeldByAnother(false);
  wb::Log::Info("the other tab is closed: this one has read the saves again and saves from now on");
}

// The content that comes after the first frame (platform/Resources.h, the late pack): its
// file, the SHA-256 of its bytes, and the room in memory they are copied to, as JSON; the
// empty text when there is none or it has arrived.
EMSCRIPTEN_KEEPALIVE const char* wb_content_pack() {
  static std::string text;
  const wb::Resources::LatePack* pack = wb::Resources::Late();
  if (!pack || pack->arrived) return "";
  text = "{\"file\":\"" + pack->fileName + "\",\"sha256\":\"" + pack->sha256 +
         "\",\"room\":" + std::to_string(reinterpret_cast<std::uintptr_t>(pack->room)) +
         ",\"size\":" + std::to_string(pack->size) + "}";
  return text.c_str();
}
/// The pack's bytes are in their room: the stages waiting for them go on.
EMSCRIPTEN_KEEPALIVE void wb_content_arrived() {
  wb::Resources::MarkLateArrived();
  wb::Log::Info("the content has arrived");
}
/// A fetch of the pack failed; the page tries again, and a stage waiting for it says so.
EMSCRIPTEN_KEEPALIVE void wb_content_failed() { wb::Resources::NoteLateFailure(); }

// The save files' key, for the page to decipher them before main reads them (with the same
// key: it is resolved once in a run, the settings file of the data folder included).
EMSCRIPTEN_KEEPALIVE const char* wb_save_key() {
  wb::DataFolder::SetRoot(DATA_FOLDER);
  return wb::EncryptUtils::EncryptionKey().data();
}
}

// The page passes the developer options of its address (?stage=3&mode=check&seed=7, and
// ?autoplay=1 for the robot player) as the matching command-line options; anything it
// cannot understand is reported and ignored. The robot's one-line summary goes to the
// console as the desktop prints it.
wb::Options PageOptions(int argc, char** argv) {
  wb::ParseResult parsed = wb::ParseOptions(argc, argv);
  if (!parsed.error.empty()) {
    wb::Log::Warning("the page's options were not understood (" + parsed.error + "); starting as usual");
    return {};
  }
  wb::Options options;
  options.stage = parsed.options.stage;
  options.checkMode = parsed.options.checkMode;
  options.seed = parsed.options.seed;
  options.autoplay = parsed.options.autoplay;
  return options;
}

int main(int argc, char** argv) {
  wb::RegisterCipher(std::make_unique<wb::WebCipher>());
  wb::DataFolder::SetChangeHook([] { wb_js_files_changed(); });
  wb::DataFolder::SetHeldByAnother(wb_js_saves_held_by_another() != 0);
  game = new WebGame();
  wb::Fonts::Install(&game->canvas);
  wb::Options options = PageOptions(argc, argv);
  options.dataDir = DATA_FOLDER;
  options.width = wb_js_canvas_width();
  options.height = wb_js_canvas_height();
  game->app = std::make_unique<wb::GameApp>(options, game->host);
  return 0;
}
