#include "app/WholeGameRobot.h"

#include "ads/AdsMgr.h"
#include "app/RobotPlayer.h"
#include "persistence/SaveController.h"
#include "persistence/StageController.h"
#include "pieces/PuzzlePieceController.h"
#include "platform/Button.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "play/GameController.h"
#include "shell/GameMgr.h"
#include "shell/PopupMgr.h"
#include "shell/ScreenMgr.h"
#include "shell/popups/ClearPopup.h"
#include "shell/screens/ListButton.h"
#include "shell/screens/ListButtonController.h"
#include "shell/screens/PlayScreen.h"

namespace wb {
namespace {
// Generous bounds on each step: a stuck game ends the run instead of hanging it.
constexpr float SCREEN_WAIT = 5;
constexpr float STAGE_WAIT = 600;
// A popup's opening and a screen's revealing, waited out before the next tap.
constexpr float SETTLE = 0.45f;
}  // namespace

void WholeGameRobot::Start() { Routines::Start(Run(), this); }

SceneObject* WholeGameRobot::Find(const std::string& path) const {
  auto slash = path.find('/');
  SceneObject* root = GetScene().FindObject(path.substr(0, slash));
  return root && slash != std::string::npos ? root->Find(path.substr(slash + 1)) : root;
}

void WholeGameRobot::Fail(const std::string& why) {
  if (outcome_.error.empty()) outcome_.error = why;
}

Routine WholeGameRobot::Tap(SceneObject& object) {
  RectF r = object.Rect().WorldRect();
  Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
  Input::PushPointerDown(POINTER, at);
  co_await NextFrame{};
  Input::PushPointerUp(POINTER, at);
  co_await NextFrame{};
}

Routine WholeGameRobot::WaitFor(std::function<bool()> condition, float seconds, bool& held) {
  held = false;
  for (float waited = 0; waited < seconds; waited += 1.f / 30) {
    if (condition()) {
      held = true;
      co_return;
    }
    co_await NextFrame{};
  }
  held = condition();
}

Routine WholeGameRobot::WaitForScreen(ScreenId id, bool& arrived) {
  co_await Routines::Start(WaitFor(
                               [id] {
                                 ScreenMgr* screens = MonoSingleton<ScreenMgr>::Instance();
                                 return screens && !screens->IsFading() && screens->ActiveScreen() &&
                                        screens->ActiveScreen()->ID() == id;
                               },
                               SCREEN_WAIT, arrived),
                           this);
  if (!arrived) Fail(std::string("the ") + ScreenIdName(id) + " screen never came");
  else co_await WaitSeconds{SETTLE};
}

Routine WholeGameRobot::ChooseInStageStartPopup(bool& ok) {
  ok = false;
  PopupMgr* popups = MonoSingleton<PopupMgr>::Instance();
  bool open = false;
  co_await Routines::Start(WaitFor([popups] { return popups->IsShowing(PopupId::StageSelect); }, SCREEN_WAIT, open),
                           this);
  if (!open) {
    Fail("the stage start popup never opened");
    co_return;
  }
  co_await WaitSeconds{SETTLE};
  // An unfinished play goes on in its own mode; asked for another mode, the robot starts anew.
  SceneObject* continuePage = Find("StageSelectPopup/Panel/Continue");
  if (continuePage && continuePage->ActiveInHierarchy()) {
    GameMode saved = GameController::ChosenMode();
    GameMgr* game = MonoSingleton<GameMgr>::Instance();
    std::shared_ptr<SaveData> snapshot;
    if (game && game->GetSaveController() &&
        game->GetSaveController()->GetSaveData(game->GetStageController()->ActiveStage(), snapshot))
      saved = snapshot->gameMode;
    if (!mode_ || *mode_ == saved) {
      co_await Routines::Start(Tap(*Find("StageSelectPopup/Panel/Continue/ContinueGame")), this);
      ok = true;
      co_return;
    }
    co_await Routines::Start(Tap(*Find("StageSelectPopup/Panel/Continue/NewPlay")), this);
    co_await WaitSeconds{0.2f};
  }
  if (mode_ && GameController::ChosenMode() != *mode_) {
    const char* toggle = GameController::ChosenMode() == GameMode::Check ? "On" : "Off";
    co_await Routines::Start(Tap(*Find(std::string("StageSelectPopup/Panel/NewGame/Mode/Toggle/") + toggle)), this);
    co_await WaitSeconds{0.2f};
    if (GameController::ChosenMode() != *mode_) {
      Fail("the easy-mode switch did not change the mode");
      co_return;
    }
  }
  co_await Routines::Start(Tap(*Find("StageSelectPopup/Panel/NewGame/Start")), this);
  ok = true;
}

Routine WholeGameRobot::AfterTheClear(bool& ok) {
  ok = false;
  auto* clear = GetScene().FindAnyComponent<ClearPopup>();
  bool done = false;
  co_await Routines::Start(
      WaitFor([clear] { return clear && clear->IsShowing() && !clear->Celebrating(); }, SCREEN_WAIT * 2, done), this);
  if (!done) {
    Fail("the clear popup's celebration never ended");
    co_return;
  }
  co_await WaitSeconds{0.2f};
  // Leaving the popup may bring an interstitial first; the list comes once it is closed.
  co_await Routines::Start(Tap(*Find("ClearPopup/Panel/List")), this);
  co_await WaitSeconds{0.2f};
  AdsMgr* ads = MonoSingleton<AdsMgr>::Instance();
  if (ads && ads->FullScreenShowing()) {
    SceneObject* close = Find("InterstitialCard/Panel/Close");
    Button* button = close ? close->GetComponent<Button>() : nullptr;
    bool closable = false;
    if (button)
      co_await Routines::Start(WaitFor([button] { return button->Interactable(); }, SCREEN_WAIT, closable), this);
    if (!closable) {
      Fail("the interstitial advertisement could not be closed");
      co_return;
    }
    co_await Routines::Start(Tap(*close), this);
    co_await WaitSeconds{0.3f};
    if (ads->FullScreenShowing()) {
      Fail("the interstitial advertisement stayed after its close button");
      co_return;
    }
  }
  ok = true;
}

Routine WholeGameRobot::Run() {
  bool ok = false;
  co_await Routines::Start(WaitForScreen(ScreenId::Title, ok), this);
  if (ok) {
    co_await WaitSeconds{1.0f};  // a player looks at the opening for a moment
    co_await Routines::Start(Tap(*Find("TitleScreen/TapToStart")), this);
    co_await Routines::Start(WaitForScreen(ScreenId::Main, ok), this);
  }
  if (ok) {
    co_await Routines::Start(Tap(*Find("MainScreen/Play/Face")), this);
    co_await Routines::Start(WaitForScreen(ScreenId::List, ok), this);
  }
  GameMgr* game = MonoSingleton<GameMgr>::Instance();
  StageController* stages = game ? game->GetStageController() : nullptr;
  auto* pager = GetScene().FindAnyComponent<ListButtonController>();
  if (ok && (!stages || !pager)) {
    Fail("the stage list has no stages");
    ok = false;
  }
  if (ok) {
    // The player's next stage, on its page: the arrows turn to it.
    outcome_.stage = stages->LastUnlockStage();
    const int page = outcome_.stage / ListButtonController::VIEW_BUTTON_COUNT;
    for (int turns = 0; ok && pager->CurPage() != page && turns < pager->PageCount(); ++turns) {
      const char* arrow = pager->CurPage() < page ? "ListScreen/Pager/Right" : "ListScreen/Pager/Left";
      co_await Routines::Start(Tap(*Find(arrow)), this);
    }
    ListButton* button = pager->ButtonOf(outcome_.stage);
    if (pager->CurPage() != page || !button) {
      Fail("the page of the next stage never came");
      ok = false;
    } else {
      co_await WaitSeconds{0.2f};
      co_await Routines::Start(Tap(*button->Object().Find("Face")), this);
    }
  }
  if (ok && outcome_.stage != 0) co_await Routines::Start(ChooseInStageStartPopup(ok), this);
  ScreenMgr* screens = MonoSingleton<ScreenMgr>::Instance();
  auto* play = screens ? dynamic_cast<PlayScreen*>(screens->GetScreenInfo(ScreenId::Play)) : nullptr;
  if (ok) {
    co_await Routines::Start(WaitForScreen(ScreenId::Play, ok), this);
    // NOLINTNEXTLINE(bugprone-redundant-branch-condition): the wait above sets ok
    if (ok && (!play || !play->Controller() || !play->Controller()->StageReady() ||
               stages->ActiveStage() != outcome_.stage)) {
      Fail("the stage could not be set up");
      ok = false;
    }
  }
  if (ok) {
    RobotPlayer& player = play->Object().AddChild("Robot").AddComponent<RobotPlayer>();
    player.SetController(play->Object().GetComponentInChildren<PuzzlePieceController>(true));
    player.SetPlayScreen(&play->Object());
    player.SetOnFinished([this] { stagePlayed_ = true; });
    co_await Routines::Start(WaitFor([this] { return stagePlayed_; }, STAGE_WAIT, ok), this);
    player.Object().Destroy();
    if (!ok) Fail("the stage robot never finished");
    else if (!play->Controller() || play->Controller()->State() != GameState::Win) {
      Fail("the stage was not cleared");
      ok = false;
    }
  }
  if (ok) co_await Routines::Start(AfterTheClear(ok), this);
  if (ok) co_await Routines::Start(WaitForScreen(ScreenId::List, ok), this);
  if (onFinished_) onFinished_(outcome_);
}

}  // namespace wb
