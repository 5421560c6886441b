// A stage played through pointer events asks for exactly the sounds the game gives its
// moments, in order, and they sound on the effect channel: lifting from the tray and off the
// board, moving over new cells, fitting in each mode, a wrong drop going back, the clear and
// its stars.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/popups/ClearPopup.h"
#include "support/PlayFixture.h"

namespace wb {
namespace {

using Slots = std::vector<std::string>;

// The small stage: block 0 belongs at (3,1) (4,1), block 1 at (2,2) (2,3), block 2 at
// (5,5) (6,5); the cells (0,7) and (1,7) are free cells of no word.
class SoundPlayTest : public test::PlayTest {
 protected:
  void Start(GameMode mode) {
    Launch({test::SmallStage(), test::SmallStage()});
    StartStage(1, mode);
    host.audio.ClearEvents();
  }
  /// Takes a tray block straight to the cells from topLeft (lifting on the way) and lets go.
  void DropFromTray(int index, Index topLeft) {
    PuzzlePiece* block = Block(index);
    ASSERT_NE(block, nullptr);
    PressTrayBlock(*block);
    MoveTo(DropPoint(*block, topLeft));
    Release();
    Settle();
  }
  void DropFromTray(int index) { DropFromTray(index, OwnPlace(*Block(index))); }
  /// Holds a block on the board until it lifts, then takes it straight to topLeft.
  void HoldAndMove(int index, Index topLeft) {
    PuzzlePiece* block = Block(index);
    ASSERT_NE(block, nullptr);
    Index first = block->GetPuzzleFitData()->boardIndices.front();
    Press(CellCentre(first.x, first.y));
    Step(PuzzlePieceController::CHANGE_MOVEABLE_TOUCH_TIME + 0.1f);
    MoveTo(DropPoint(*block, topLeft));
    Release();
    Settle();
  }
  /// What was asked for and what the effect channel sounded since the last call: the same,
  /// but for a tick asked for in the frame a block was picked up, which is not heard (the
  /// pick-up sounds alone). A take is heard as its slot.
  void ExpectSounds(const Slots& expected, const char* what, const Slots& unheard = {"blockMove"}) {
    EXPECT_EQ(SoundMgr::Played(), expected) << what;
    Slots heard;
    for (const std::string& clip : host.audio.HeardOneShots()) heard.push_back(clip.substr(0, clip.find('-')));
    Slots expectedHeard = expected;
    for (const std::string& skipped : unheard)
      if (auto at = std::find(expectedHeard.begin(), expectedHeard.end(), skipped); at != expectedHeard.end())
        expectedHeard.erase(at);
    EXPECT_EQ(heard, expectedHeard) << what << " (on the effect channel)";
    for (const auto& e : host.audio.Events())
      if (e.op == HeadlessAudio::Op::OneShot) {
        EXPECT_EQ(e.channel, "Sfx source") << e.clip;
      }
    SoundMgr::ClearPlayed();
    host.audio.ClearEvents();
  }
  /// The sounds, then a ting for each step of the coins counted up (at most a dozen steps).
  static Slots WithCoinsCounted(Slots slots) {
    slots.insert(slots.end(), ClearPopup::MAX_COUNT_STEPS, "coinCount");
    return slots;
  }
  void WaitForTheClear() {
    for (int i = 0; i < 30 * 4 && !MonoSingleton<PopupMgr>::Instance()->IsShowing(PopupId::Clear); ++i) Frame();
    Step(3.f);  // the clear popup's celebration
  }
};

TEST_F(SoundPlayTest, CheckModeStage) {
  Start(GameMode::Check);
  DropFromTray(0, {0, 7});
  ExpectSounds({"blockSelect", "blockMove", "blockRefuse"},
               "a wrong place: refused, the block goes back without a fit");
  for (int block : {0, 1}) {
    DropFromTray(block);
    ExpectSounds({"blockSelect", "blockMove", "blockFit", "checkBlockRight", "wordComplete"},
                 "a block at its own place, finishing its word");
  }
  DropFromTray(2);
  WaitForTheClear();
  // Cleared well within three minutes: three stars, each with its sound after the clear's.
  ExpectSounds(WithCoinsCounted({"blockSelect", "blockMove", "blockFit", "checkBlockRight", "clear", "clearStar",
                                 "clearStar", "clearStar"}),
               "the last block clears the stage, and its coins are counted");
}

TEST_F(SoundPlayTest, NonCheckModeStage) {
  Start(GameMode::NonCheck);
  DropFromTray(0, {0, 7});
  ExpectSounds({"blockSelect", "blockMove", "blockFit"}, "a wrong place is taken, without the right-place chime");
  HoldAndMove(0, OwnPlace(*Block(0)));
  // Lifted, it floats over cells above the finger (its first targets), then over its place.
  ExpectSounds({"uncheckBlockUp", "blockMove", "blockMove", "blockFit", "wordComplete"},
               "held, lifted off the board, carried home, finishing its word");
  DropFromTray(1);
  ExpectSounds({"blockSelect", "blockMove", "blockFit", "wordComplete"},
               "a block at its own place, finishing its word");
  DropFromTray(2);
  WaitForTheClear();
  ExpectSounds(
      WithCoinsCounted({"blockSelect", "blockMove", "blockFit", "clear", "clearStar", "clearStar", "clearStar"}),
      "the last block clears the stage, and its coins are counted");
}

TEST_F(SoundPlayTest, AStageHasItsOwnTuneCrossFadedFromTheTitlesAndBackAtTheMenus) {
  auto active = [&]() -> std::string {
    SoundMgr* sounds = MonoSingleton<SoundMgr>::Instance();
    const AudioClip* clip = sounds->ActiveBgmSource()->Clip();
    return clip ? clip->name : "";
  };
  Launch({test::SmallStage(), test::SmallStage()});
  SoundMgr* sounds = MonoSingleton<SoundMgr>::Instance();
  sounds->PlayMusic(sounds->bgm1, true);  // the title's, as its opening ends
  StartStage(1, GameMode::Check);
  EXPECT_EQ(active(), "bgm2");
  EXPECT_EQ(host.audio.FindChannel(sounds->UnActiveBgmSource()->Object().Name())->clip, "bgm1") << "fading out";
  Step(2.f);
  EXPECT_FALSE(host.audio.FindChannel(sounds->UnActiveBgmSource()->Object().Name())->playing) << "faded out";
  MonoSingleton<GameMgr>::Instance()->ShowStageList();
  Step(1.f);
  EXPECT_EQ(active(), "bgm1");
  Step(2.f);
  EXPECT_NEAR(sounds->ActiveBgmSource()->Volume(), 1.f, 1e-4);
}

TEST_F(SoundPlayTest, EffectsSwitchedOffAreAskedForButNotHeard) {
  Start(GameMode::Check);
  MonoSingleton<SoundMgr>::Instance()->SetSoundOn(false);
  DropFromTray(0);
  EXPECT_EQ(SoundMgr::Played(), (Slots{"blockSelect", "blockMove", "blockFit", "checkBlockRight", "wordComplete"}));
  EXPECT_TRUE(host.audio.HeardOneShots().empty());
  SoundMgr::ClearPlayed();
  Relaunch({test::SmallStage(), test::SmallStage()});  // the switch is kept
  StartStage(1, GameMode::Check);
  DropFromTray(1);
  EXPECT_EQ(SoundMgr::Played().size(), 5u);
  EXPECT_TRUE(host.audio.HeardOneShots().empty());
}

}  // namespace
}  // namespace wb
