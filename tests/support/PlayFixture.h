#pragma once
// The real game scene on the headless front end, with small stage documents of the test's
// own, a stage started in a chosen mode on the play screen, and finger gestures sent through
// the same input path a finger uses.
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/RobotPlayer.h"
#include "audio/SoundMgr.h"
#include "board/BoardGenerator.h"
#include "board/BoardPressChecker.h"
#include "persistence/SaveController.h"
#include "persistence/StageController.h"
#include "pieces/PuzzlePieceController.h"
#include "platform/DataFolder.h"
#include "platform/Input.h"
#include "platform/Resources.h"
#include "play/GameController.h"
#include "scene/AdsScene.h"
#include "scene/GameScene.h"
#include "shell/GameMgr.h"
#include "shell/PopupMgr.h"
#include "shell/ScreenMgr.h"
#include "shell/screens/PlayScreen.h"
#include "support/EngineFixture.h"

namespace wb::test {

/// One word of a test stage: its first cell, its direction and its letters.
struct StageWord {
  int x = 0;
  int y = 0;
  bool across = true;
  std::vector<std::string> letters;
};

/// The two documents of one stage.
struct StageDocs {
  std::string map;
  std::string pieces;
};

/// Writes a map document and a piece document; every block cell takes the letter the words
/// give its cell (the later word at a crossing, as the board does).
inline StageDocs MakeStage(const std::vector<StageWord>& words, const std::vector<std::vector<Index>>& blocks) {
  std::map<std::pair<int, int>, std::string> letters;
  std::string map = "<map>";
  for (const StageWord& w : words) {
    std::string answer, cells;
    for (size_t i = 0; i < w.letters.size(); ++i) {
      int x = w.x + (w.across ? static_cast<int>(i) : 0);
      int y = w.y + (w.across ? 0 : static_cast<int>(i));
      answer += w.letters[i];
      cells += "<cell x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\">" + w.letters[i] + "</cell>";
      letters[{x, y}] = w.letters[i];
    }
    map += "<word><body><ask>" + answer + "의 뜻</ask><answer>" + answer + "</answer><cells>" + cells +
           "</cells></body></word>";
  }
  map += "</map>";
  std::string pieces = "[";
  for (size_t b = 0; b < blocks.size(); ++b) {
    pieces += b ? ",{\"cellDatas\":[" : "{\"cellDatas\":[";
    for (size_t k = 0; k < blocks[b].size(); ++k) {
      const Index& at = blocks[b][k];
      pieces += (k ? ",{\"x\":" : "{\"x\":") + std::to_string(at.x) + ",\"y\":" + std::to_string(at.y) +
                ",\"letter\":\"" + letters[{at.x, at.y}] + "\"}";
    }
    pieces += "]}";
  }
  pieces += "]";
  return {map, pieces};
}

/// Three words and three blocks:
///   row 1, columns 1..4: 가 나 다 라  (across; block 0 is 다 라 at (3,1) (4,1))
///   column 2, rows 0..3: 바 나 사 아  (down, crossing at (2,1); block 1 is 사 아 at (2,2) (2,3))
///   row 5, columns 4..7: 자 차 카 타  (across; block 2 is 차 카 at (5,5) (6,5))
/// Given letters: (1,1) 가, (2,0) 바, (2,1) 나, (4,5) 자, (7,5) 타. Every other cell is unused.
inline StageDocs SmallStage() {
  return MakeStage({{1, 1, true, {"가", "나", "다", "라"}},
                    {2, 0, false, {"바", "나", "사", "아"}},
                    {4, 5, true, {"자", "차", "카", "타"}}},
                   {{{3, 1}, {4, 1}}, {{2, 2}, {2, 3}}, {{5, 5}, {6, 5}}});
}

/// Ten words of four cells (rows 0, 2, 4, 6, 8; columns 0..3 and 5..8), each with one block of
/// its first two cells: ten blocks two cells wide, wider together than the tray.
inline StageDocs WideStage() {
  std::vector<StageWord> words;
  std::vector<std::vector<Index>> blocks;
  const char* syllables[] = {"가", "나", "다", "라", "마", "바", "사", "아", "자", "차"};
  for (int row = 0; row < 9; row += 2)
    for (int x0 : {0, 5}) {
      std::vector<std::string> letters;
      for (int i = 0; i < 4; ++i) letters.push_back(syllables[(row + x0 + i) % 10]);
      words.push_back({x0, row, true, letters});
      blocks.push_back({{x0, row}, {x0 + 1, row}});
    }
  return MakeStage(words, blocks);
}

class PlayTest : public EngineTest {
 protected:
  static constexpr int FINGER = 1;
  /// A phone screen on which the screens keep the 720 x 1280 reference layout at scale 1, with
  /// the advertising banner below them.
  static Vec2 ScreenSize() { return {720, 1280 + BannerRoom(true)}; }

  void SetUp() override {
    EngineTest::SetUp();
    scene().SetScreenSize(ScreenSize());
    ForgetSaveFiles();
    SoundMgr::ClearPlayed();
  }

  void TearDown() override {
    if (engine) engine->Quit();
    EngineTest::TearDown();
  }

  static void ForgetSaveFiles() {
    for (const char* name : {"stage.dat", "save.dat", "daily.dat"}) DataFolder::Remove(name);
    for (const char* name : {"stage.dat.damaged", "save.dat.damaged", "daily.dat.damaged"})
      for (const std::string& copy : DataFolder::List(name)) DataFolder::Remove(copy);
  }

  /// Builds the game scene and runs its first frame (the title shows). With `stages`, those
  /// documents replace the built-in catalogue: stage i is stages[i].
  void Launch(const std::vector<StageDocs>& stages = {}) {
    BuildGameScene(scene(), sceneOptions);
    stageController = scene().FindAnyComponent<StageController>();
    ASSERT_NE(stageController, nullptr);
    if (!stages.empty()) {
      std::vector<TextResource> maps, pieces;
      for (size_t i = 0; i < stages.size(); ++i) {
        std::string stem = "test-stages/" +
                           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                           std::to_string(i);
        Resources::Register(stem + ".xml", stages[i].map);
        Resources::Register(stem + ".json", stages[i].pieces);
        maps.push_back(*Resources::Text(stem + ".xml"));
        pieces.push_back(*Resources::Text(stem + ".json"));
      }
      stageController->SetStageDatas(maps, pieces);
      stageController->SetStageCount(static_cast<int>(stages.size()));
    }
    Frame();
    auto* play = scene().FindAnyComponent<PlayScreen>();
    ASSERT_NE(play, nullptr);
    playScreen = play;
    game = play->Controller();
    pieces = play->Object().GetComponentInChildren<PuzzlePieceController>(true);
    board = play->Object().GetComponentInChildren<BoardGenerator>(true);
    pressChecker = play->Object().GetComponentInChildren<BoardPressChecker>(true);
    ASSERT_TRUE(game && pieces && board && pressChecker);
  }

  /// Quits the game the way the application quits and starts it again on the same data
  /// folder and preferences, as a player reopening it.
  void Relaunch(const std::vector<StageDocs>& stages = {}) {
    engine->Quit();
    engine.reset();
    engine = std::make_unique<Engine>(host);
    scene().SetScreenSize(ScreenSize());
    Launch(stages);
  }

  /// Lets the robot player play the stage on screen (at most `blocks` blocks); true when it
  /// finished within the time a stage may take.
  bool RunRobot(std::optional<int> blocks = std::nullopt) {
    bool finished = false;
    RobotPlayer& robot = playScreen->Object().AddChild("Robot").AddComponent<RobotPlayer>();
    robot.SetController(pieces);
    robot.SetBlockLimit(blocks);
    robot.SetOnFinished([&finished] { finished = true; });
    for (int frame = 0; frame < 30 * 60 * 5 && !finished; ++frame) Frame();
    robot.Object().Destroy();
    Frame();
    return finished;
  }

  /// A snapshot with every cell's changed state None: the start hides no cells at random.
  static std::shared_ptr<SaveData> CalmBoard(GameMode mode) {
    auto snapshot = std::make_shared<SaveData>();
    snapshot->gameMode = mode;
    snapshot->boardStates =
        std::vector<LetterBoardCS>(BoardGenerator::MAP_WIDTH * BoardGenerator::MAP_HEIGHT, LetterBoardCS::None);
    return snapshot;
  }

  /// Starts `stage` on the play screen in `mode`, from `snapshot` when one is given (a fresh
  /// start hides a share of the free cells at random; CalmBoard avoids that).
  void StartStage(int stage, GameMode mode, std::shared_ptr<SaveData> snapshot) {
    stageController->SetActiveStage(stage);
    GameController::SetChosenMode(mode);
    if (snapshot) Saves()->SetSaveData(stage, snapshot);
    ScreenMgr* screens = MonoSingleton<ScreenMgr>::Instance();
    ASSERT_NE(screens, nullptr);
    if (!screens->ShowScreenById(ScreenId::Play, true, nullptr, false, 0))
      screens->RestartScreen(true, nullptr, false, 0);
    Frame();
    ASSERT_TRUE(game->StageReady());
    SoundMgr::ClearPlayed();
  }
  void StartStage(int stage, GameMode mode) { StartStage(stage, mode, CalmBoard(mode)); }

  SaveController* Saves() const { return MonoSingleton<GameMgr>::Instance()->GetSaveController(); }

  // --- the stage as it stands ----------------------------------------------------------------

  /// The block of the piece document at `index`, wherever it is.
  PuzzlePiece* Block(int index) const {
    for (const auto* list : {&pieces->NotFitPuzzlePieces(), &pieces->FitPuzzlePieces()})
      for (PuzzlePiece* b : *list)
        if (b->GetPuzzleFitData()->index == index) return b;
    if (PuzzlePiece* held = pieces->TouchingBlock(); held && held->GetPuzzleFitData()->index == index) return held;
    return nullptr;
  }
  LetterBoard* Cell(int x, int y) const { return board->GetLetterBoard(x, y); }
  /// The record indices of the tray's blocks, left to right.
  std::vector<int> TrayOrder() const {
    std::vector<int> order;
    for (PuzzlePiece* b : pieces->NotFitPuzzlePieces()) order.push_back(b->GetPuzzleFitData()->index);
    return order;
  }
  static std::vector<Index> OffBoard(int cells) { return std::vector<Index>(cells, PuzzleFitData::NOT_ON_BOARD); }
  static int CountPlayed(const std::string& slot) {
    int n = 0;
    for (const auto& s : SoundMgr::Played()) n += s == slot;
    return n;
  }

  // --- where things are on screen ------------------------------------------------------------

  /// The centre of grid cell (x, y) on screen.
  Vec2 CellCentre(int x, int y) const {
    float s = board->ScaledCellSize();
    return board->GetCenterPosition(IndexRect(x, x, y, y)) + Vec2{s / 2, 0};
  }
  static Vec2 Centre(const PuzzlePiece& block) {
    RectF r = block.Rect().WorldRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  /// Where the finger must be for a dragged block's cells to lie over the cells whose top-left
  /// cell is `topLeft`: the block floats centred on the finger, one cell above it.
  Vec2 DropPoint(const PuzzlePiece& block, Index topLeft) const {
    float s = board->ScaledCellSize();
    IndexRect wanted(topLeft.x, topLeft.x + block.WidthInCells() - 1, topLeft.y, topLeft.y + block.HeightInCells() - 1);
    Vec2 anchor = board->GetCenterPosition(wanted);
    return {anchor.x + 0.5f * block.WidthInCells() * s, anchor.y - block.HeightInCells() * s - s};
  }
  static ::testing::AssertionResult Near(Vec2 a, Vec2 b, float tolerance = 0.05f) {
    if (std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") is not near (" << b.x << ", " << b.y << ")";
  }
  static Index OwnPlace(const PuzzlePiece& block) { return {block.GetIndexRect().xMin, block.GetIndexRect().yMin}; }

  // --- gestures (each runs the frame that delivers it) ----------------------------------------

  void Press(Vec2 p, int finger = FINGER) {
    fingers[finger] = p;
    Input::PushPointerDown(finger, p);
    Frame();
  }
  void MoveTo(Vec2 p, int finger = FINGER) {
    fingers[finger] = p;
    Input::PushPointerMove(finger, p);
    Frame();
  }
  /// Moves in `steps` frames from where the finger is.
  void Slide(Vec2 to, int steps = 4, int finger = FINGER) {
    Vec2 from = fingers[finger];
    for (int i = 1; i <= steps; ++i) MoveTo(Lerp(from, to, static_cast<float>(i) / steps), finger);
  }
  void Release(int finger = FINGER) {
    Input::PushPointerUp(finger, fingers[finger]);
    Frame();
    fingers.erase(finger);
  }
  void PressTrayBlock(const PuzzlePiece& block, int finger = FINGER) { Press(Centre(block), finger); }
  /// Moves the pressed finger straight up, well past the lift threshold.
  void Lift(int finger = FINGER) {
    Vec2 at = fingers[finger];
    MoveTo({at.x, at.y + pieces->TouchChangeDeltaY() * 2 + 10}, finger);
  }
  void CarryTo(const PuzzlePiece& block, Index topLeft, int finger = FINGER) {
    Slide(DropPoint(block, topLeft), 4, finger);
  }
  /// Runs frames until no glide runs and no press is followed, then lets the tray's own
  /// closing move end.
  void Settle() {
    for (int i = 0; i < 300 && (pieces->Gliding() || pieces->TouchPuzzleState != PuzzleState::None); ++i) Frame();
    Step(PuzzlePiece::MOVE_DURATION + 0.05f);
  }
  /// Takes a tray block to the cells from `topLeft` and lets it go.
  void PlaceFromTray(int index, Index topLeft) {
    PuzzlePiece* block = Block(index);
    ASSERT_NE(block, nullptr);
    PressTrayBlock(*block);
    Lift();
    CarryTo(*block, topLeft);
    Release();
    Settle();
  }
  void PlaceFromTray(int index) {
    PuzzlePiece* block = Block(index);
    ASSERT_NE(block, nullptr);
    PlaceFromTray(index, OwnPlace(*block));
  }
  /// Holds a block on the board until it lifts (the non-check mode), carries it to `topLeft`
  /// and lets it go.
  void MoveBoardBlock(int index, Index topLeft) {
    PuzzlePiece* block = Block(index);
    ASSERT_NE(block, nullptr);
    Index first = block->GetPuzzleFitData()->boardIndices.front();
    Press(CellCentre(first.x, first.y));
    Step(PuzzlePieceController::CHANGE_MOVEABLE_TOUCH_TIME + 0.1f);
    CarryTo(*block, topLeft);
    Release();
    Settle();
  }

  GameSceneOptions sceneOptions;  // how Launch builds the scene
  StageController* stageController = nullptr;
  PlayScreen* playScreen = nullptr;
  GameController* game = nullptr;
  PuzzlePieceController* pieces = nullptr;
  BoardGenerator* board = nullptr;
  BoardPressChecker* pressChecker = nullptr;
  std::map<int, Vec2> fingers;
};

}  // namespace wb::test
