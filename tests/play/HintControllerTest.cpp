// The word hints on the real play screen, through taps on the grid and on the hint buttons:
// free clues of complete words, the meaning hint and the boom hint with their price, the
// across and down clues of a crossing cell, and the clue panel itself.
#include <gtest/gtest.h>

#include "content/MapDocumentReader.h"
#include "platform/Utf8.h"
#include "play/StagePlayFixture.h"
#include "ui/Utility.h"

namespace wb {
namespace {

// The small stage: 가나다라 across in row 1 (word 0), 바나사아 down in column 2 (word 1),
// crossing at (2,1); 자차카타 across in row 5 (word 2). Block 0 (다 라) belongs at (3,1),
// block 1 (사 아) at (2,2), block 2 (차 카) at (5,5).
const char* const ACROSS = "가나다라의 뜻";
const char* const DOWN = "바나사아의 뜻";
const char* const LOWER = "자차카타의 뜻";
const char* const NOT_ENOUGH_COINS = "코인이 부족해요";
const char* const NO_HINT_LEFT = "줄 수 있는 힌트가 없어요";

class HintControllerTest : public test::StagePlayFixture {
 protected:
  void Start(int stage, GameMode mode, int coins, std::shared_ptr<SaveData> snapshot) {
    meaningEvents = boomEvents = 0;
    Launch({test::SmallStage(), test::SmallStage()});
    Game()->SetCoin(coins);
    StartStage(stage, mode, snapshot);
    Hints()->OnUseMeanHint.Add([this] { ++meaningEvents; });
    Hints()->OnUseBoomHint.Add([this] { ++boomEvents; });
  }
  void Start(int stage, GameMode mode, int coins = 0) { Start(stage, mode, coins, CalmBoard(mode)); }
  void TapMeaningHint() { Tap(On("Clue/MeaningHint")); }
  void TapBoomHint() { Tap(On("BoomHint")); }
  bool HintButtonUsable() { return ButtonOf("Clue/MeaningHint")->Interactable(); }
  bool ClueShown() { return On("Clue/ClueView/Content").ActiveSelf(); }

  int meaningEvents = 0;
  int boomEvents = 0;
};

TEST_F(HintControllerTest, BothHintsCostTwentyCoinsExceptOnTheTutorialStage) {
  enum class Hint { Meaning, Boom };
  struct Case {
    int stage;
    Hint hint;
    int coins, coinsAfter;
    bool given;
  } cases[] = {
      {1, Hint::Meaning, 0, 0, false},  {1, Hint::Meaning, 19, 19, false}, {1, Hint::Meaning, 20, 0, true},
      {1, Hint::Meaning, 45, 25, true}, {0, Hint::Meaning, 0, 0, true},    {1, Hint::Boom, 0, 0, false},
      {1, Hint::Boom, 19, 19, false},   {1, Hint::Boom, 20, 0, true},      {0, Hint::Boom, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stage " << c.stage << (c.hint == Hint::Meaning ? ", meaning" : ", boom") << ", "
                                    << c.coins << " coins");
    TearDown();
    SetUp();
    Start(c.stage, GameMode::Check, c.coins);
    for (const char* price : {"Clue/MeaningHint/Price", "BoomHint/Price"})
      EXPECT_EQ(On(price).GetComponent<Text>()->Value(), c.stage == 0 ? "무료" : "20");
    const int hiddenBefore = CountCells(LetterBoardCS::Hide);
    if (c.hint == Hint::Meaning) {
      TapCell(1, 1);  // a given letter of a word that is not complete yet
      ASSERT_TRUE(HintButtonUsable());
      TapMeaningHint();
      EXPECT_EQ(meaningEvents, 1);  // raised whether or not the coins reach
      EXPECT_EQ(Cell(3, 1)->ChangedState, c.given ? LetterBoardCS::Hint : LetterBoardCS::None);
      EXPECT_EQ(Hints()->Hint(), c.given ? ACROSS : "");
    } else {
      TapBoomHint();
      EXPECT_EQ(boomEvents, 1);
      EXPECT_EQ(CountCells(LetterBoardCS::Hide), hiddenBefore + (c.given ? 5 : 0));
    }
    EXPECT_EQ(Coins(), c.coinsAfter);
    EXPECT_EQ(ToastShown(NOT_ENOUGH_COINS), !c.given);
    // Too few coins lead to where coins are earned.
    EXPECT_EQ(Popups()->IsShowing(PopupId::CoinReward), !c.given);
    // A hint given has a sound of its own; a refused one only the tap's.
    EXPECT_EQ(CountPlayed(c.hint == Hint::Meaning ? "meanHint" : "boomHint"), c.given ? 1 : 0);
  }
}

TEST_F(HintControllerTest, TheBoomHintTakesFiveOfTheCellsNotHiddenYet) {
  struct Case {
    int free;
    std::vector<int> hiddenAfterEachTap;  // of the free cells
    int coinsAfter;
    int events;
    bool refused;  // told that no hint is left
  } cases[] = {{5, {5}, 80, 1, false}, {4, {0}, 100, 0, true}, {9, {5, 5}, 80, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.free << " free cells");
    TearDown();
    SetUp();
    Start(1, GameMode::Check, 100);
    LeaveFreeCells(c.free);
    const int hiddenBefore = CountCells(LetterBoardCS::Hide);
    std::vector<LetterBoard*> free = board->GetUnUsedBoards();
    for (size_t tap = 0; tap < c.hiddenAfterEachTap.size(); ++tap) {
      if (tap > 0) Step(1.1f);  // a later boom, once the last one's cells are gone
      TapBoomHint();
      EXPECT_EQ(CountCells(LetterBoardCS::Hide) - hiddenBefore, c.hiddenAfterEachTap[tap]) << "tap " << tap;
    }
    int hiddenOfFree = 0;
    for (LetterBoard* cell : free) hiddenOfFree += cell->ChangedState == LetterBoardCS::Hide;
    EXPECT_EQ(hiddenOfFree, c.hiddenAfterEachTap.back());
    EXPECT_EQ(Coins(), c.coinsAfter);
    EXPECT_EQ(boomEvents, c.events);
    EXPECT_EQ(ToastShown(NO_HINT_LEFT), c.refused);
    EXPECT_FALSE(ToastShown(NOT_ENOUGH_COINS));
    // The vanished cells fade out over a second and are gone.
    Step(1.1f);
    for (LetterBoard* cell : free)
      if (cell->ChangedState == LetterBoardCS::Hide) {
        EXPECT_FALSE(cell->Object().ActiveSelf());
      }
  }
}

TEST_F(HintControllerTest, TapsOnTheBoomHintWhileItsCellsVanishBuyOneBoom) {
  struct Case {
    int taps;
    float apart;  // seconds between two taps
    int coinsAfter, hidden;
  } cases[] = {{3, 0, 80, 5}, {3, 0.3f, 80, 5}, {2, 1.1f, 60, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.taps << " taps " << c.apart << " s apart");
    TearDown();
    SetUp();
    Start(1, GameMode::Check, 100);
    LeaveFreeCells(15);
    const int hiddenBefore = CountCells(LetterBoardCS::Hide);
    for (int tap = 0; tap < c.taps; ++tap) {
      if (tap > 0 && c.apart > 0) Step(c.apart);
      TapBoomHint();
    }
    EXPECT_EQ(Coins(), c.coinsAfter);
    EXPECT_EQ(CountCells(LetterBoardCS::Hide) - hiddenBefore, c.hidden);
    EXPECT_EQ(CountPlayed("boomHint"), c.hidden / 5);
  }
}

TEST_F(HintControllerTest, ACrossingCellShowsTheAcrossClueThenTheDownClue) {
  Start(1, GameMode::Check);
  PlaceFromTray(0);
  PlaceFromTray(1);
  struct Step {
    const char* what;
    Index tap;  // {-1, -1}: a direction button instead
    const char* button;
    const char* clue;
    bool garoShown, seroShown;
    IndexRect outline;
  } steps[] = {
      {"crossing cell", {2, 1}, nullptr, ACROSS, true, true, IndexRect(1, 4, 1, 1)},
      {"same cell again", {2, 1}, nullptr, DOWN, true, true, IndexRect(2, 2, 0, 3)},
      {"same cell once more", {2, 1}, nullptr, ACROSS, true, true, IndexRect(1, 4, 1, 1)},
      {"a cell of the across word only", {1, 1}, nullptr, ACROSS, true, false, IndexRect(1, 4, 1, 1)},
      {"the crossing cell after another", {2, 1}, nullptr, ACROSS, true, true, IndexRect(1, 4, 1, 1)},
      {"down button", {-1, -1}, "Clue/Sero", DOWN, true, true, IndexRect(2, 2, 0, 3)},
      {"across button", {-1, -1}, "Clue/Garo", ACROSS, true, true, IndexRect(1, 4, 1, 1)},
      {"a block cell of the down word only", {2, 3}, nullptr, DOWN, false, true, IndexRect(2, 2, 0, 3)},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.button) Tap(On(s.button));
    else TapCell(s.tap.x, s.tap.y);
    EXPECT_EQ(Hints()->Hint(), s.clue);
    EXPECT_TRUE(ClueShown());
    EXPECT_EQ(On("Clue/Garo").ActiveSelf(), s.garoShown);
    EXPECT_EQ(On("Clue/Sero").ActiveSelf(), s.seroShown);
    const bool across = std::string(s.clue) == ACROSS;
    EXPECT_EQ(ButtonAlpha("Clue/Garo"), across ? 1.f : 0.5f);
    EXPECT_EQ(ButtonAlpha("Clue/Sero"), across ? 0.5f : 1.f);
    // The whole button fades, its label too, so the choice shows.
    EXPECT_EQ(On("Clue/Garo").GetComponent<InputGroup>()->Alpha(), across ? 1.f : 0.5f);
    EXPECT_EQ(On("Clue/Sero").GetComponent<InputGroup>()->Alpha(), across ? 0.5f : 1.f);
    EXPECT_TRUE(OutlineShown());
    EXPECT_EQ(OutlineRect(), s.outline);
    EXPECT_FALSE(HintButtonUsable());  // a free clue is nothing to buy
  }
  EXPECT_EQ(Coins(), 0);
}

TEST_F(HintControllerTest, ATapChoosesTheWholeWordAndTellsWhatItsClueWaitsFor) {
  struct Step {
    const char* what;
    Index tap;
    const char* clue;  // "": not known yet, for sale
    IndexRect outline;
    bool across;
  };
  // Check mode, block 0 placed: the across word is complete, the down word lacks block 1.
  const Step steps[] = {
      {"a crossing cell: the across word first, complete", {2, 1}, ACROSS, IndexRect(1, 4, 1, 1), true},
      {"the same cell again: the down word, not complete", {2, 1}, "", IndexRect(2, 2, 0, 3), false},
      {"a given letter of the down word only", {2, 0}, "", IndexRect(2, 2, 0, 3), false},
      {"a block cell of the across word only", {4, 1}, ACROSS, IndexRect(1, 4, 1, 1), true},
  };
  Start(1, GameMode::Check, 30);
  PlaceFromTray(0);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    TapCell(s.tap.x, s.tap.y);
    EXPECT_EQ(Hints()->Hint(), s.clue);
    EXPECT_EQ(ClueShown(), *s.clue != 0);
    EXPECT_TRUE(OutlineShown());
    EXPECT_EQ(OutlineRect(), s.outline);
    EXPECT_EQ(HintButtonUsable(), *s.clue == 0);
    // The direction reads on its button, and a clue not known yet says what it waits for.
    EXPECT_EQ(ButtonAlpha(s.across ? "Clue/Garo" : "Clue/Sero"), 1.f);
    EXPECT_EQ(On(s.across ? "Clue/Garo" : "Clue/Sero").ActiveSelf(), true);
    if (!*s.clue) {
      EXPECT_TRUE(On("Clue/Idle").ActiveSelf());
      EXPECT_EQ(On("Clue/Idle").GetComponent<Text>()->Value(), HintController::LockedClueText(s.across));
    }
  }
  EXPECT_EQ(Coins(), 30);
}

TEST_F(HintControllerTest, CheckModeSellsTheClueOfAnIncompleteWordAndMarksBothWords) {
  Start(1, GameMode::Check, 30);
  PlaceFromTray(0);  // the across word is complete; the down word still lacks block 1
  TapCell(2, 1);     // the across word's clue, free
  TapCell(2, 1);     // the down word's, for sale
  EXPECT_EQ(Hints()->Hint(), "");
  EXPECT_FALSE(ClueShown());
  EXPECT_EQ(OutlineRect(), IndexRect(2, 2, 0, 3));
  EXPECT_TRUE(HintButtonUsable());

  TapMeaningHint();
  EXPECT_EQ(Coins(), 10);
  EXPECT_EQ(Hints()->Hint(), DOWN);
  EXPECT_FALSE(HintButtonUsable());
  for (Index at : std::vector<Index>{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {2, 0}, {2, 2}, {2, 3}}) {
    EXPECT_EQ(Cell(at.x, at.y)->ChangedState, LetterBoardCS::Hint) << at.x << "," << at.y;
    // A cell under a block keeps the hint look in this mode.
    EXPECT_EQ(Cell(at.x, at.y)->Sprite(), "Board/cell_hint") << at.x << "," << at.y;
  }
  EXPECT_EQ(Cell(5, 5)->ChangedState, LetterBoardCS::None);

  // Bought for the word, the clue is free from every cell of it.
  for (Index at : std::vector<Index>{{2, 3}, {2, 2}, {2, 0}}) {
    TapCell(at.x, at.y);
    EXPECT_EQ(Hints()->Hint(), DOWN) << at.x << "," << at.y;
  }
  EXPECT_EQ(Coins(), 10);

  // A tap on an empty cell that is not marked changes nothing at all.
  TapCell(6, 5);
  EXPECT_EQ(Hints()->Hint(), DOWN);
  EXPECT_EQ(OutlineRect(), IndexRect(2, 2, 0, 3));

  // Blocks still go onto marked cells, and the mark is kept with the board.
  PlaceFromTray(1);
  EXPECT_TRUE(Block(1)->IsRightFit());
  EXPECT_EQ(Hints()->Hint(), "");  // picking a block up hides the clue
  EXPECT_EQ(board->GetBoardStates()[3 * 10 + 2], LetterBoardCS::Hint);
}

TEST_F(HintControllerTest, NonCheckModeSellsTheClueOfTheWordWhereTheBlockBelongsAndKeepsIt) {
  Start(1, GameMode::NonCheck, 40);
  PlaceFromTray(2, {5, 1});  // 차 카 belong to the lower word; accepted on free cells up here
  TapCell(5, 1);
  EXPECT_EQ(Hints()->Hint(), "");
  EXPECT_TRUE(HintButtonUsable());
  // Only the tapped cell: the word's outline would show where the block belongs.
  EXPECT_EQ(OutlineRect(), IndexRect(5, 5, 1, 1));

  TapMeaningHint();
  EXPECT_EQ(Coins(), 20);
  EXPECT_EQ(Hints()->Hint(), LOWER);
  EXPECT_EQ(OutlineRect(), IndexRect(5, 5, 1, 1));
  // Every block cell of the word keeps the mark, and the mark goes with the block.
  EXPECT_EQ(Block(2)->GetPuzzleFitData()->boardStates,
            (std::vector<LetterBoardCS>{LetterBoardCS::Hint, LetterBoardCS::Hint}));
  EXPECT_EQ(Block(2)->GetLetterBoards()[0]->ChangedState, LetterBoardCS::Hint);
  EXPECT_EQ(Cell(5, 1)->Sprite(), "Board/cell_hint");
  EXPECT_EQ(Cell(5, 1)->ChangedState, LetterBoardCS::None);

  // The other cell of the block is of the same word: its clue is known too.
  TapCell(6, 1);
  EXPECT_EQ(Hints()->Hint(), LOWER);
  EXPECT_FALSE(HintButtonUsable());

  // Off to the list, the game closed and opened again, the stage resumed.
  Tap(On("Back"));
  Answer("PlayBackPopup", "List");
  Relaunch({test::SmallStage(), test::SmallStage()});
  StartStage(1, GameMode::Check, nullptr);
  ASSERT_EQ(game->Mode(), GameMode::NonCheck);
  ASSERT_EQ(Block(2)->GetPuzzleFitData()->boardIndices, (std::vector<Index>{{5, 1}, {6, 1}}));
  EXPECT_EQ(Block(2)->GetLetterBoards()[0]->ChangedState, LetterBoardCS::Hint);
  for (Index at : std::vector<Index>{{5, 1}, {6, 1}}) {
    TapCell(at.x, at.y);
    EXPECT_EQ(Hints()->Hint(), LOWER) << at.x << "," << at.y;
    EXPECT_FALSE(HintButtonUsable());
  }
  EXPECT_EQ(Coins(), 20);

  // A given letter speaks for its own word, bought for every cell of it: the block still in
  // the tray carries the mark to wherever it goes.
  TapCell(1, 1);
  EXPECT_EQ(Hints()->Hint(), "");
  TapMeaningHint();
  EXPECT_EQ(Hints()->Hint(), ACROSS);
  EXPECT_EQ(Cell(1, 1)->ChangedState, LetterBoardCS::Hint);
  EXPECT_EQ(Coins(), 0);
  PlaceFromTray(0, {3, 3});  // 다 라, away from their place
  TapCell(3, 3);
  EXPECT_EQ(Hints()->Hint(), ACROSS);
  TapCell(2, 1);
  EXPECT_EQ(Hints()->Hint(), ACROSS);
  EXPECT_EQ(Coins(), 0);
}

TEST_F(HintControllerTest, ALongClueScrollsAndShowsEnlargedWhileHeld) {
  test::StageDocs stage = test::SmallStage();
  const std::string longClue =
      "아주 긴 뜻풀이: 가로로 놓인 네 글자 낱말로, 처음 두 글자는 판에 있고 나머지 두 글자는 블록으로 채워야 하며 "
      "이 설명은 한 줄에 들어가지 않을 만큼 길어서 여러 줄로 나뉘고 위아래로 밀어 볼 수 있어요";
  stage.map.replace(stage.map.find(ACROSS), std::string(ACROSS).size(), longClue);
  Launch({stage, stage});
  StartStage(1, GameMode::Check);
  PlaceFromTray(0);
  TapCell(1, 1);
  ASSERT_EQ(Hints()->Hint(), longClue);
  Text* clueText = On("Clue/ClueView/Content/Text").GetComponent<Text>();
  UiRect& content = On("Clue/ClueView/Content").Rect();
  const float view = On("Clue/ClueView").Rect().Height();
  EXPECT_NE(clueText->Value().find('\n'), std::string::npos);  // broken into lines
  // ...between words only: taking the line breaks for spaces gives the clue back.
  std::string rejoined = clueText->Value();
  std::replace(rejoined.begin(), rejoined.end(), '\n', ' ');
  EXPECT_EQ(rejoined, longClue);
  EXPECT_NEAR(content.Height(), clueText->PreferredHeight() + HintController::CONTENT_EXTRA_HEIGHT, 0.5f);
  EXPECT_GT(content.Height(), view);

  Input::PushWheel(Middle(On("Clue/ClueView")), {0, -1});
  Step(0.5f);
  EXPECT_NE(content.anchoredPosition.y, 0.f);
  TapCell(1, 1);  // the same clue again starts from its top
  EXPECT_EQ(content.anchoredPosition.y, 0.f);

  // Held, the clue shows enlarged over the board; let go, it goes.
  SceneObject& big = *scene().FindObject("BigClue");
  EXPECT_FALSE(big.ActiveSelf());
  Press(Middle(On("Clue/ClueView")));
  EXPECT_TRUE(big.ActiveSelf());
  EXPECT_NE(big.Find("Text")->GetComponent<Text>()->Value(), "");
  Release();
  EXPECT_FALSE(big.ActiveSelf());
}

TEST_F(HintControllerTest, AClueALineTooLongIsSetSmallerToShowWholeAndALongerOneScrolls) {
  struct Case {
    const char* what;
    std::string clue;
    bool smaller, whole;
  } cases[] = {
      {"a short clue", "가나다라의 뜻", false, true},
      {"three lines at the panel's size",
       "앞서 던지던 이가 흔들릴 때 마운드를 이어받는 사람, 곤경에 빠진 일을 도우러 나선 사람", true, true},
      {"far too long for any size",
       "아주 긴 뜻풀이: 가로로 놓인 네 글자 낱말로, 처음 두 글자는 판에 있고 나머지 두 글자는 블록으로 채워야 하며 "
       "이 설명은 한 줄에 들어가지 않을 만큼 길어서 여러 줄로 나뉘고 위아래로 밀어 볼 수 있어요",
       false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    test::StageDocs stage = test::SmallStage();
    stage.map.replace(stage.map.find(ACROSS), std::string(ACROSS).size(), c.clue);
    Launch({stage, stage});
    StartStage(1, GameMode::Check);
    Text* clueText = On("Clue/ClueView/Content/Text").GetComponent<Text>();
    const float panelSize = clueText->FontSize();
    PlaceFromTray(0);
    TapCell(1, 1);
    ASSERT_EQ(Hints()->Hint(), c.clue);
    EXPECT_EQ(clueText->FontSize() < panelSize, c.smaller);
    EXPECT_GE(clueText->FontSize(), HintController::CLUE_MIN_FONT);
    const float room = On("Clue/ClueView").Rect().Height() - HintController::CONTENT_EXTRA_HEIGHT / 2;
    EXPECT_EQ(clueText->PreferredHeight() <= room, c.whole) << clueText->PreferredHeight() << " for " << room;
    // The down word's short clue, bought, is at the panel's own size again.
    Game()->SetCoin(HintController::HINT_COST);
    TapCell(2, 1);
    TapCell(2, 1);
    Tap(On("Clue/MeaningHint"));
    ASSERT_EQ(Hints()->Hint(), DOWN);
    EXPECT_EQ(clueText->FontSize(), panelSize);
  }
}

TEST_F(HintControllerTest, TheEnlargedClueLiesOverTheBoardAndHoldsEveryClueOfTheGame) {
  Launch();
  SceneObject& big = *scene().FindObject("BigClue");
  EXPECT_GT(big.SiblingIndex(), On("Board").SiblingIndex()) << "drawn under the grid";
  EXPECT_GT(big.SiblingIndex(), On("Clue").SiblingIndex());
  Text& bigText = *big.Find("Text")->GetComponent<Text>();
  ASSERT_NE(On("Clue/ClueView").GetComponent<ClipRect>(), nullptr) << "the clue area clips what it cannot show";
  std::string longest;
  for (const TextResource& document : stageController->MapDatas())
    for (const MapData& word : MapDocumentReader::Read(document.text, document.name))
      if (Utf8Length(word.ask) > Utf8Length(longest)) longest = word.ask;
  ASSERT_FALSE(longest.empty());
  bigText.SetText(Utility::LetterWrapText(bigText, longest));
  EXPECT_LE(bigText.PreferredHeight(), bigText.Rect().Height()) << longest;
}

}  // namespace
}  // namespace wb
