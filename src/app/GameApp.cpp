#include "app/GameApp.h"

#include <cstdio>

#include "app/RobotPlayer.h"
#include "app/WholeGameRobot.h"
#include "persistence/DailyController.h"
#include "persistence/StageController.h"
#include "pieces/PuzzlePieceController.h"
#include "platform/DataFolder.h"
#include "platform/FrameClock.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/SaveNotice.h"
#include "play/GameController.h"
#include "scene/GameScene.h"
#include "shell/GameMgr.h"
#include "shell/ScreenMgr.h"
#include "shell/screens/PlayScreen.h"

namespace wb {
namespace {
// A robot run that has not finished after this much game time has hung; it stops.
constexpr long AUTOPLAY_FRAME_LIMIT = 30L * 60 * 30;
}  // namespace

GameApp::GameApp(const Options& options, Host& host) : options_(options) {
  if (!options.dataDir.empty()) DataFolder::SetRoot(options.dataDir);
  // Before anything is read: a second game on the folder must not write what it read.
  const bool anotherGame = DataFolder::ClaimWriter() == DataFolder::Writer::HeldByAnother;
  if (options.seed) Random::Seed(*options.seed);
  engine_ = std::make_unique<Engine>(host);
  // The robot that starts at the title chooses the mode in the stage start popup itself.
  if (options.checkMode && !FromTitle()) Prefs::SetInt(GameController::CHECK_MODE_KEY, *options.checkMode ? 1 : 0);
  engine_->GetScene().SetScreenSize({static_cast<float>(options.width), static_cast<float>(options.height)});
  BuildGameScene(engine_->GetScene(), {.houseAds = options.ads, .developerAids = options.developer});
  if (anotherGame) SaveNotice::AnotherGameWrites(DataFolder::Root().string());
}

void GameApp::Frame(float deltaTime) {
  engine_->Frame(deltaTime);
  if (++frames_ == 1) AfterFirstFrame();
  else if (robotStage_) StartStageRobot();
}

void GameApp::AfterFirstFrame() {
  GameMgr* game = MonoSingleton<GameMgr>::Instance();
  StageController* stages = game ? game->GetStageController() : nullptr;
  if (!options_.stage && !options_.daily && !options_.autoplay && !options_.autoplayBlocks) return;
  if (!stages || stages->StageCount() == 0) {
    std::fprintf(stderr, "wordblocks: no stages are built in\n");
    exitCode_ = 2;
    Device::Quit();
    return;
  }
  if (FromTitle()) {
    StartWholeGameRobot();
    return;
  }
  int stage = options_.stage.value_or(stages->ActiveStage());
  if (options_.daily && !OpenDay(*options_.daily)) return;
  if (stage >= stages->StageCount()) {
    std::fprintf(stderr, "wordblocks: there is no stage %d (stages are 0 to %d)\n", stage, stages->StageCount() - 1);
    exitCode_ = 2;
    Device::Quit();
    return;
  }
  stages->SetActiveStage(stage);
  ScreenMgr* screens = MonoSingleton<ScreenMgr>::Instance();
  if (!screens) return;
  screens->ShowScreenById(ScreenId::Play, true, nullptr, false, 0);
  if (!options_.autoplay && !options_.autoplayBlocks) return;
  robotStage_ = stage;
  StartStageRobot();
}

void GameApp::StartStageRobot() {
  const int stage = *robotStage_;
  ScreenMgr* screens = MonoSingleton<ScreenMgr>::Instance();
  auto* play = screens ? dynamic_cast<PlayScreen*>(screens->GetScreenInfo(ScreenId::Play)) : nullptr;
  GameController* controller = play ? play->Controller() : nullptr;
  // The stage's documents may still be on their way (the browser's content): the robot
  // starts once the stage is set up.
  if (controller && controller->WaitingForDocuments()) return;
  robotStage_.reset();
  if (!controller || !controller->StageReady()) {
    Finish("{" + StageMember(stage) + ",\"cleared\":false,\"error\":\"the stage could not be set up\"}");
    exitCode_ = 1;
    return;
  }
  auto* pieces = play->Object().GetComponentInChildren<PuzzlePieceController>(true);
  RobotPlayer& robot = play->Object().AddChild("Robot").AddComponent<RobotPlayer>();
  robot.SetController(pieces);
  robot.SetPlayScreen(&play->Object());
  controller->OnStageCleared.Add([this](int, int stars, int coins, float elapsed) {
    elapsedAtClear_ = elapsed;
    lastStars_ = stars;
    lastCoins_ = coins;
  });
  robot.SetBlockLimit(options_.autoplayBlocks);
  robot.SetOnFinished([this, stage] { Finish(Summary(stage)); });
}

bool GameApp::OpenDay(const CalendarDate& date) {
  GameMgr* game = MonoSingleton<GameMgr>::Instance();
  DailyController* daily = game ? game->Daily() : nullptr;
  if (daily && daily->Open(date)) return true;
  std::fprintf(stderr, "wordblocks: the stage of %s cannot be made: %s\n", date.ToString().c_str(),
               DailyController::BankAvailable() ? "the word bank makes none" : "no word bank is built in");
  exitCode_ = 2;
  Device::Quit();
  return false;
}

std::string GameApp::StageMember(int stage) const {
  if (options_.daily) return "\"daily\":\"" + options_.daily->ToString() + "\"";
  return "\"stage\":" + std::to_string(stage);
}

void GameApp::StartWholeGameRobot() {
  ScreenMgr* screens = MonoSingleton<ScreenMgr>::Instance();
  auto* play = screens ? dynamic_cast<PlayScreen*>(screens->GetScreenInfo(ScreenId::Play)) : nullptr;
  if (play && play->Controller())
    play->Controller()->OnStageCleared.Add([this](int, int stars, int coins, float elapsed) {
      elapsedAtClear_ = elapsed;
      lastStars_ = stars;
      lastCoins_ = coins;
    });
  WholeGameRobot& robot = engine_->GetScene().Root().AddChild("WholeGameRobot").AddComponent<WholeGameRobot>();
  if (options_.checkMode) robot.SetMode(*options_.checkMode ? GameMode::Check : GameMode::NonCheck);
  robot.SetOnFinished([this](const WholeGameRobot::Outcome& outcome) {
    if (!outcome.error.empty()) {
      exitCode_ = 1;
      Finish("{\"stage\":" + std::to_string(outcome.stage) + ",\"cleared\":false,\"from\":\"title\",\"error\":\"" +
             outcome.error + "\"}");
      return;
    }
    Finish(Summary(outcome.stage, true));
  });
}

std::string GameApp::Summary(int stage, bool fromTitle) const {
  ScreenMgr* screens = MonoSingleton<ScreenMgr>::Instance();
  auto* play = screens ? dynamic_cast<PlayScreen*>(screens->GetScreenInfo(ScreenId::Play)) : nullptr;
  GameController* controller = play ? play->Controller() : nullptr;
  bool cleared = controller && controller->State() == GameState::Win;
  GameMode played = controller && controller->StageReady() ? controller->Mode() : GameController::ChosenMode();
  std::string mode = played == GameMode::Check ? "check" : "noncheck";
  std::string text =
      "{" + StageMember(stage) + ",\"cleared\":" + (cleared ? "true" : "false") + ",\"mode\":\"" + mode + "\"";
  if (cleared) {
    char elapsed[32];
    std::snprintf(elapsed, sizeof elapsed, "%.1f", elapsedAtClear_);
    text += ",\"stars\":" + std::to_string(lastStars_) + ",\"coins\":" + std::to_string(lastCoins_) +
            ",\"elapsed\":" + elapsed;
  }
  if (fromTitle) text += ",\"from\":\"title\"";
  return text + "}";
}

void GameApp::Finish(const std::string& summary) {
  std::printf("%s\n", summary.c_str());
  std::fflush(stdout);
  Device::Quit();
}

float GameApp::FrameSeconds() const {
  int fps = options_.fpsGiven ? options_.fps : FrameClock::TargetFrameRate();
  return 1.f / static_cast<float>(fps);
}

bool GameApp::FramesDone(long framesRun) const {
  if (options_.frames) return framesRun >= *options_.frames;
  return (options_.autoplay || options_.autoplayBlocks) && framesRun >= AUTOPLAY_FRAME_LIMIT;
}

}  // namespace wb
