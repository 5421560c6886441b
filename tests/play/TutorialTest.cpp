// The guided first stage: its pages, which of them wait for an action and which for their
// next button, and a play of the first stage that follows them to the end.
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "play/StagePlayFixture.h"

namespace wb {
namespace {

enum class Event { RightAnswer, Boom, BoardTap, Meaning, NextButton };
const char* Name(Event e) {
  switch (e) {
    case Event::RightAnswer: return "block accepted";
    case Event::Boom: return "boom hint";
    case Event::BoardTap: return "grid tap";
    case Event::Meaning: return "meaning hint";
    case Event::NextButton: return "next button";
  }
  return "?";
}

class TutorialTest : public test::StagePlayFixture {
 protected:
  void Start() {
    Launch({test::SmallStage(), test::SmallStage()});
    StartStage(0, GameMode::Check);
  }
  void TapBoom() { Tap(On("BoomHint")); }
  /// The tutorial stage started again, its tutorial turned to `page`.
  void StartStageAfresh(int page) {
    if (!playScreen) Launch({test::SmallStage(), test::SmallStage()});
    StartStage(0, GameMode::Check);
    while (Tutorial()->CurPage() < page) Tutorial()->Next();
  }
  SceneObject* Page(int number) { return On("Tutorial").Find("Page" + std::to_string(number)); }
  SceneObject* NextButton(int number) { return Page(number)->Find("Card/Next"); }
  /// The pages on show (one while the tutorial runs).
  std::vector<int> Shown() {
    std::vector<int> shown;
    if (!On("Tutorial").ActiveSelf()) return shown;
    for (int i = 0; i < Tutorial()->PageCount(); ++i)
      if (Page(i)->ActiveSelf()) shown.push_back(i);
    return shown;
  }
  /// Each event as its own source raises it.
  void Raise(Event e, int page) {
    switch (e) {
      case Event::RightAnswer: pieces->OnRightAnswer.Invoke(Block(0)); break;
      case Event::Boom: Hints()->OnUseBoomHint.Invoke(); break;
      case Event::BoardTap: pieces->OnBoardTouch.Invoke(Cell(1, 1)); break;
      case Event::Meaning: Hints()->OnUseMeanHint.Invoke(); break;
      case Event::NextButton:
        if (SceneObject* next = NextButton(page)) Tap(*next);
        break;
    }
  }
};

TEST_F(TutorialTest, NinePagesOfWhichFiveWaitForWhatTheyAsk) {
  Start();
  ASSERT_EQ(Tutorial()->PageCount(), 9);
  const std::set<int> waiting{2, 3, 5, 6, 7};
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(testing::Message() << "page " << i);
    ASSERT_NE(Page(i), nullptr);
    EXPECT_NE(Page(i)->Find("Card/Title"), nullptr);
    EXPECT_NE(Page(i)->Find("Card/Body"), nullptr);
    EXPECT_EQ(NextButton(i) == nullptr, waiting.count(i) == 1);
    if (waiting.count(i)) {
      EXPECT_NE(Page(i)->Find("Hand"), nullptr);
    }  // the gesture it asks for
  }
}

TEST_F(TutorialTest, EachPageGoesOnOnlyAtItsOwnEvent) {
  const std::set<std::pair<int, Event>> advances{
      {0, Event::NextButton}, {1, Event::NextButton},  {2, Event::RightAnswer},
      {3, Event::Boom},       {4, Event::NextButton},  {5, Event::BoardTap},
      {6, Event::Meaning},    {7, Event::RightAnswer}, {8, Event::NextButton}};
  Start();
  for (int page = 0; page < 9; ++page)
    for (Event e : {Event::RightAnswer, Event::Boom, Event::BoardTap, Event::Meaning, Event::NextButton}) {
      SCOPED_TRACE(testing::Message() << "page " << page << ", " << Name(e));
      StartStage(0, GameMode::Check);
      for (int i = 0; i < page; ++i) Tutorial()->Next();
      ASSERT_EQ(Shown(), std::vector<int>{page});
      Step(0.5f);  // the page has come and been read
      Raise(e, page);
      const bool goesOn = advances.count({page, e}) == 1;
      EXPECT_EQ(Tutorial()->CurPage(), goesOn ? page + 1 : page);
      if (!goesOn) EXPECT_EQ(Shown(), std::vector<int>{page});
      else if (page + 1 < 9) EXPECT_EQ(Shown(), std::vector<int>{page + 1});
      else EXPECT_EQ(Shown(), std::vector<int>{});  // past the last page the tutorial is gone
    }
}

TEST_F(TutorialTest, TheFirstStageIsPlayedThroughItsPagesForNothing) {
  Start();
  EXPECT_EQ(Shown(), std::vector<int>{0});
  Step(0.5f);  // the player reads each card
  Tap(*NextButton(0));
  Step(0.5f);
  Tap(*NextButton(1));
  ASSERT_EQ(Shown(), std::vector<int>{2});

  // Page 2: a block put down at a wrong place comes back and the page waits; its place goes on.
  PlaceFromTray(0, {5, 5});
  EXPECT_EQ(Shown(), std::vector<int>{2});
  PlaceFromTray(0);
  ASSERT_EQ(Shown(), std::vector<int>{3});

  // Page 3: the boom hint, free here.
  const int hidden = CountCells(LetterBoardCS::Hide);
  TapBoom();
  EXPECT_EQ(CountCells(LetterBoardCS::Hide), hidden + 5);
  ASSERT_EQ(Shown(), std::vector<int>{4});

  // Page 4: a grid tap does not go on; the next button does.
  TapCell(1, 1);
  EXPECT_EQ(Shown(), std::vector<int>{4});
  Step(0.5f);
  Tap(*NextButton(4));
  ASSERT_EQ(Shown(), std::vector<int>{5});

  // Page 5: a tap on a given letter; the clue of its word is for sale (the word lacks a block).
  TapCell(2, 0);
  ASSERT_EQ(Shown(), std::vector<int>{6});
  EXPECT_TRUE(ButtonOf("Clue/MeaningHint")->Interactable());

  // Page 6: the meaning hint, free here too.
  Tap(On("Clue/MeaningHint"));
  EXPECT_EQ(Hints()->Hint(), "바나사아의 뜻");
  ASSERT_EQ(Shown(), std::vector<int>{7});

  // Page 7: another block in its place; page 8's button ends the tutorial.
  PlaceFromTray(1);
  ASSERT_EQ(Shown(), std::vector<int>{8});
  Step(0.5f);
  Tap(*NextButton(8));
  EXPECT_EQ(Shown(), std::vector<int>{});
  EXPECT_FALSE(On("Tutorial").ActiveSelf());

  // Later events do not bring it back; the stage clears and pays for its stars only.
  PlaceFromTray(2);
  EXPECT_FALSE(On("Tutorial").ActiveSelf());
  ASSERT_EQ(game->State(), GameState::Win);
  EXPECT_EQ(Coins(), 15);
  EXPECT_EQ(stageController->GetProgressData(0), ProgressData(true, true, 3));
}

TEST_F(TutorialTest, TheClockWaitsWhileAPageIsOnlyRead) {
  Start();
  for (int page = 0; page < 9; ++page) {
    SCOPED_TRACE(testing::Message() << "page " << page);
    ASSERT_EQ(Shown(), std::vector<int>{page});
    const float before = TimeBar()->ElapsedTime;
    Step(5.f);
    const bool asksForMove = NextButton(page) == nullptr;
    if (asksForMove) EXPECT_NEAR(TimeBar()->ElapsedTime - before, 5.f, 0.1f);
    else EXPECT_EQ(TimeBar()->ElapsedTime, before) << "a page that is only read costs no time";
    Tutorial()->Next();
  }
  ASSERT_EQ(Shown(), std::vector<int>{});
  const float before = TimeBar()->ElapsedTime;
  Step(5.f);
  EXPECT_NEAR(TimeBar()->ElapsedTime - before, 5.f, 0.1f) << "past the tutorial the clock runs";
}

TEST_F(TutorialTest, ItsButtonsSoundAsEveryButtonDoes) {
  Start();
  Step(0.5f);
  SoundMgr::ClearPlayed();
  Tap(*NextButton(0));
  EXPECT_EQ(CountPlayed("button1"), 1) << "next";
  Tap(*NextButton(1));  // too soon after the page came: nothing happens, and nothing sounds
  EXPECT_EQ(CountPlayed("button1"), 1);
  Step(0.5f);
  Tap(*NextButton(1));
  Step(0.5f);
  ASSERT_EQ(Tutorial()->CurPage(), 2);
  Tap(*Page(2)->Find("Card/Skip"));
  EXPECT_EQ(CountPlayed("button1"), 3) << "skip";
  EXPECT_FALSE(On("Tutorial").ActiveSelf());
}

TEST_F(TutorialTest, TheClockRunsOnceTheTutorialIsSkipped) {
  Start();
  Tutorial()->Next();
  Tutorial()->Next();  // a page with the skip button
  Step(0.5f);
  Tap(*Page(2)->Find("Card/Skip"));
  ASSERT_FALSE(On("Tutorial").ActiveSelf());
  const float before = TimeBar()->ElapsedTime;
  Step(5.f);
  EXPECT_NEAR(TimeBar()->ElapsedTime - before, 5.f, 0.1f);
}

TEST_F(TutorialTest, AQuickSecondTapOnNextNeverSkipsThePageItBrought) {
  // Pages 0 and 1 both have "다음" at the same spot.
  struct Case {
    float apart;  // seconds between the two taps
    int shownAfter;
  } cases[] = {{1.f / 30, 1}, {0.2f, 1}, {0.5f, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.apart << " s apart");
    StartStageAfresh(0);
    Step(0.5f);
    const Vec2 spot = Middle(*NextButton(0));
    Tap(spot);
    ASSERT_EQ(Shown(), std::vector<int>{1});
    Step(c.apart);
    Tap(spot);
    EXPECT_EQ(Shown(), std::vector<int>{c.shownAfter});
  }
}

TEST_F(TutorialTest, ASecondTapOnTheNextButtonNeverSkipsTheTutorial) {
  // Pages 1 and 4 have the next button; the page after each waits for an action.
  for (int page : {1, 4}) {
    SCOPED_TRACE(testing::Message() << "page " << page);
    StartStageAfresh(page);
    Step(0.5f);
    const Vec2 spot = Middle(*NextButton(page));
    Tap(spot);
    ASSERT_EQ(Shown(), std::vector<int>{page + 1});
    Tap(spot);  // the same spot again, as a quick second tap lands
    EXPECT_TRUE(On("Tutorial").ActiveSelf());
    EXPECT_EQ(Shown(), std::vector<int>{page + 1});
  }
}

TEST_F(TutorialTest, ThePlacePagesHandCarriesTheBlockToItsRealPlaceWhoseCellsGlow) {
  for (int page : {TutorialController::PLACE_BLOCK_PAGE, TutorialController::LAST_BLOCK_PAGE}) {
    SCOPED_TRACE(testing::Message() << "page " << page);
    TearDown();
    SetUp();
    Start();
    if (page == TutorialController::LAST_BLOCK_PAGE) PlaceFromTray(0);
    while (Tutorial()->CurPage() < page) Tutorial()->Next();
    PuzzlePiece* block = pieces->NotFitPuzzlePieces().front();
    const Index home = OwnPlace(*block);
    SceneObject* hand = Page(page)->Find("Hand");
    ASSERT_NE(hand, nullptr);
    Frame();
    // It starts on the block's first cell in the tray...
    EXPECT_TRUE(block->GetLetterBoards().front()->Rect().WorldRect().Contains(hand->Rect().WorldPosition()));
    Step(TutorialController::PLACE_GLIDE_SECONDS);
    // ...and ends on the cell where that cell belongs.
    LetterBoard* pointed = nullptr;
    for (int y = 0; y < BoardGenerator::MAP_HEIGHT; ++y)
      for (int x = 0; x < BoardGenerator::MAP_WIDTH; ++x)
        if (Cell(x, y)->Rect().WorldRect().Contains(hand->Rect().WorldPosition())) pointed = Cell(x, y);
    ASSERT_NE(pointed, nullptr) << "the hand points at no cell";
    const LetterBoard* first = block->GetLetterBoards().front();
    EXPECT_EQ(pointed, Cell(first->Cell->x, first->Cell->y));
    // The block's own cells glow until it lies there.
    std::vector<LetterBoard*> targets;
    for (LetterBoard* cell : block->GetLetterBoards()) targets.push_back(Cell(cell->Cell->x, cell->Cell->y));
    for (LetterBoard* cell : targets) EXPECT_EQ(cell->BackgroundImage()->GetColor(), TutorialController::TARGET_GLOW);
    PlaceFromTray(block->GetPuzzleFitData()->index, home);
    ASSERT_EQ(Tutorial()->CurPage(), page + 1);
    Step(PuzzlePieceController::FLASH_SECONDS);
    for (LetterBoard* cell : targets) EXPECT_EQ(cell->BackgroundImage()->GetColor(), Color::White());
  }
}

TEST_F(TutorialTest, TheCellsThePlacePagePointsAtGlowAgainOnceTheHeldBlockMovesOn) {
  Start();
  while (Tutorial()->CurPage() < TutorialController::PLACE_BLOCK_PAGE) Tutorial()->Next();
  Frame();
  PuzzlePiece* block = pieces->NotFitPuzzlePieces().front();
  const Index home = OwnPlace(*block);
  std::vector<LetterBoard*> targets;
  for (LetterBoard* cell : block->GetLetterBoards()) targets.push_back(Cell(cell->Cell->x, cell->Cell->y));
  auto allGlow = [&] {
    for (LetterBoard* cell : targets)
      if (cell->BackgroundImage()->GetColor() != TutorialController::TARGET_GLOW) return false;
    return true;
  };
  ASSERT_TRUE(allGlow());
  PressTrayBlock(*block);
  Lift();
  CarryTo(*block, home);  // over its place: the drag's own tint
  CarryTo(*block, {home.x < 5 ? 7 : 0, home.y});
  Frame();
  EXPECT_TRUE(allGlow()) << "held elsewhere";
  Release();
  Settle();
  EXPECT_EQ(Tutorial()->CurPage(), TutorialController::PLACE_BLOCK_PAGE);
  EXPECT_TRUE(allGlow()) << "let go at a wrong place";
}

TEST_F(TutorialTest, TheTapPagePointsAtACellThatTakesTheTapAndTheMeaningPageSellsItsWord) {
  StartStageAfresh(TutorialController::TAP_PAGE);
  SceneObject* hand = Page(TutorialController::TAP_PAGE)->Find("Hand");
  ASSERT_NE(hand, nullptr);
  Step(0.1f);
  const Vec2 fingertip = hand->Rect().WorldPosition();
  LetterBoard* pointed = nullptr;
  for (int y = 0; y < BoardGenerator::MAP_HEIGHT; ++y)
    for (int x = 0; x < BoardGenerator::MAP_WIDTH; ++x)
      if (Cell(x, y)->Rect().WorldRect().Contains(fingertip)) pointed = Cell(x, y);
  ASSERT_NE(pointed, nullptr) << "the hand points at no cell";
  EXPECT_EQ(pointed->BoardState, LetterBoard::State::StartCompleted);
  // The finger follows the hand: the page goes on and the word's meaning is for sale.
  Tap(fingertip);
  ASSERT_EQ(Shown(), std::vector<int>{TutorialController::MEANING_PAGE});
  EXPECT_TRUE(ButtonOf("Clue/MeaningHint")->Interactable());
  Tap(On("Clue/MeaningHint"));
  EXPECT_NE(Hints()->Hint(), "");
  EXPECT_EQ(Shown(), std::vector<int>{TutorialController::MEANING_PAGE + 1});
}

TEST_F(TutorialTest, ATapOnACompleteWordShowsItsMeaningAndTheBuyingPageIsPassed) {
  StartStageAfresh(0);
  for (int i = 0; i < 2; ++i) Tutorial()->Next();
  PlaceFromTray(0);  // the across word 가나다라 is complete now
  ASSERT_EQ(Tutorial()->CurPage(), 3);
  while (Tutorial()->CurPage() < TutorialController::TAP_PAGE) Tutorial()->Next();
  TapCell(1, 1);
  Frame();
  EXPECT_EQ(Hints()->Hint(), "가나다라의 뜻");
  EXPECT_EQ(Shown(), std::vector<int>{TutorialController::MEANING_PAGE + 1});
}

TEST_F(TutorialTest, TheCardLeavesWhenTheStageIsCleared) {
  StartStageAfresh(TutorialController::LAST_BLOCK_PAGE);
  PlaceAll();
  ASSERT_EQ(game->State(), GameState::Win);
  EXPECT_FALSE(On("Tutorial").ActiveSelf());
  for (int i = 0; i < 150 && !Popups()->IsShowing(PopupId::Clear); ++i) Frame();
  EXPECT_TRUE(Popups()->IsShowing(PopupId::Clear));
  EXPECT_FALSE(On("Tutorial").ActiveSelf());
}

TEST_F(TutorialTest, TheBoomPageWaitsWhileFewerThanFiveCellsAreLeft) {
  Start();
  for (int i = 0; i < 3; ++i) Tutorial()->Next();
  LeaveFreeCells(4);
  TapBoom();
  EXPECT_TRUE(ToastShown("줄 수 있는 힌트가 없어요"));
  EXPECT_EQ(Shown(), std::vector<int>{3});
  EXPECT_EQ(Coins(), 0);
}

TEST_F(TutorialTest, TheTutorialStageEnteredAgainStartsAtTheFirstPage) {
  Start();
  for (int i = 0; i < 5; ++i) Tutorial()->Next();
  Tap(On("Back"));
  Answer("PlayBackPopup", "Restart");
  ASSERT_TRUE(game->StageReady());
  EXPECT_EQ(Shown(), std::vector<int>{0});

  // Set up twice, it still goes one page per event.
  Step(0.5f);
  Tap(*NextButton(0));
  Step(0.5f);
  Tap(*NextButton(1));
  PlaceFromTray(0);
  EXPECT_EQ(Shown(), std::vector<int>{3});

  // Skipped, it is gone and deaf; entered again, it is back at its first page and listening.
  Tap(*Page(3)->Find("Card/Skip"));
  EXPECT_FALSE(On("Tutorial").ActiveSelf());
  TapBoom();
  EXPECT_FALSE(On("Tutorial").ActiveSelf());
  EXPECT_EQ(Tutorial()->CurPage(), 3);
  StartStage(0, GameMode::Check);
  EXPECT_EQ(Shown(), std::vector<int>{0});
  Tutorial()->Next();
  Tutorial()->Next();
  PlaceFromTray(0);
  EXPECT_EQ(Shown(), std::vector<int>{3});
}

}  // namespace
}  // namespace wb
