#pragma once
// The play screen's own parts for stage-play tests: the hint panel, the tutorial, the time
// bar and the popups, reached through real taps on their buttons; a stage of one block that
// a single placement clears; and a few cells left free for the boom hint.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/AdsMgr.h"
#include "persistence/SaveController.h"
#include "platform/Prefs.h"
#include "platform/Toast.h"
#include "play/HintController.h"
#include "play/TimeProgressBar.h"
#include "play/TutorialController.h"
#include "shell/popups/ClearPopup.h"
#include "support/PlayFixture.h"

namespace wb::test {

/// One across word, 가 나 다 라 in row 1 from column 1, and one block, 다 라 at (3,1) (4,1).
inline StageDocs OneBlockStage() { return MakeStage({{1, 1, true, {"가", "나", "다", "라"}}}, {{{3, 1}, {4, 1}}}); }

class StagePlayFixture : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    Toast::Clear();
  }

  HintController* Hints() const { return playScreen->Object().GetComponentInChildren<HintController>(true); }
  TutorialController* Tutorial() const { return playScreen->Object().GetComponentInChildren<TutorialController>(true); }
  TimeProgressBar* TimeBar() const { return playScreen->Object().GetComponentInChildren<TimeProgressBar>(true); }
  GameMgr* Game() const { return MonoSingleton<GameMgr>::Instance(); }
  PopupMgr* Popups() const { return MonoSingleton<PopupMgr>::Instance(); }
  ScreenMgr* Screens() const { return MonoSingleton<ScreenMgr>::Instance(); }
  int Coins() const { return Game()->Coin(); }

  /// An object of the play screen by its path ("Clue/MeaningHint").
  SceneObject& On(const std::string& path) const {
    SceneObject* found = playScreen->Object().Find(path);
    EXPECT_NE(found, nullptr) << path;
    return found ? *found : playScreen->Object();
  }
  Button* ButtonOf(const std::string& path) const { return On(path).GetComponent<Button>(); }
  /// A button of a popup ("PlayBackPopup", "Restart").
  SceneObject& PopupButton(const std::string& popup, const std::string& button) {
    SceneObject* root = scene().FindObject(popup);
    SceneObject* found = root ? root->Find("Panel/" + button) : nullptr;
    EXPECT_NE(found, nullptr) << popup << "/" << button;
    return found ? *found : scene().Root();
  }

  static Vec2 Middle(const SceneObject& object) {
    RectF r = object.Rect().WorldRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  /// A finger press and release on the same spot, one frame apart.
  void Tap(Vec2 at) {
    Press(at);
    Release();
  }
  void Tap(const SceneObject& object) { Tap(Middle(object)); }
  void TapCell(int x, int y) { Tap(CellCentre(x, y)); }
  /// Waits out a popup's opening, taps one of its buttons and waits out its closing (and a
  /// screen fade that its answer starts). Leaving the clear popup may bring an interstitial
  /// first: it is closed the way a player closes it.
  void Answer(const std::string& popup, const std::string& button) {
    Step(0.4f);
    Tap(PopupButton(popup, button));
    CloseInterstitial();
    Step(1.0f);
  }

  /// Runs frames until the clear popup's celebration is over and its buttons take presses.
  void WaitOutCelebration() {
    auto* clear = scene().FindAnyComponent<ClearPopup>();
    ASSERT_NE(clear, nullptr);
    for (int i = 0; i < 150 && (clear->Celebrating() || !clear->IsShowing()); ++i) Frame();
    ASSERT_FALSE(clear->Celebrating());
  }
  /// An interstitial advertisement on screen is closed the way a player closes it, once its
  /// close button works.
  void CloseInterstitial() {
    AdsMgr* ads = MonoSingleton<AdsMgr>::Instance();
    if (!ads || !ads->FullScreenShowing()) return;
    SceneObject* close = scene().FindObject("InterstitialCard");
    ASSERT_NE(close, nullptr);
    close = close->Find("Panel/Close");
    ASSERT_NE(close, nullptr);
    for (int i = 0; i < 200 && !close->GetComponent<Button>()->Interactable(); ++i) Frame();
    Tap(*close);
    Step(0.2f);
    ASSERT_FALSE(ads->FullScreenShowing());
  }

  /// Every tray block put at its own place.
  void PlaceAll() {
    while (!pieces->NotFitPuzzlePieces().empty() && game->State() == GameState::Play) {
      size_t before = pieces->NotFitPuzzlePieces().size();
      PlaceFromTray(pieces->NotFitPuzzlePieces().front()->GetPuzzleFitData()->index);
      if (pieces->NotFitPuzzlePieces().size() == before) break;
    }
  }

  /// Leaves exactly `count` cells for the boom hint: the other free cells vanish.
  void LeaveFreeCells(int count) {
    std::vector<LetterBoard*> free = board->GetUnUsedBoards();
    ASSERT_GE(static_cast<int>(free.size()), count);
    std::vector<Index> hidden;
    for (size_t k = count; k < free.size(); ++k) hidden.push_back({free[k]->Cell->x, free[k]->Cell->y});
    game->HideCells(hidden, 0);
  }
  int CountCells(LetterBoardCS state) const {
    int n = 0;
    for (LetterBoardCS s : board->GetBoardStates()) n += s == state;
    return n;
  }

  /// The cells the outline frames now.
  IndexRect OutlineRect() const {
    const UiRect& r = On("Board/Outline").Rect();
    float cell = board->CellSize();
    int xMin = static_cast<int>(std::lround(r.anchoredPosition.x / cell));
    int yMin = static_cast<int>(std::lround(-r.anchoredPosition.y / cell));
    return IndexRect(xMin, xMin + static_cast<int>(std::lround(r.Width() / cell)) - 1, yMin,
                     yMin + static_cast<int>(std::lround(r.Height() / cell)) - 1);
  }
  bool OutlineShown() const { return On("Board/Outline").ActiveSelf(); }
  float ButtonAlpha(const std::string& path) const { return On(path).GetComponent<Image>()->GetColor().a; }

  /// The snapshot of a stage as save.dat holds it now, read by a store of its own.
  static std::shared_ptr<SaveData> SavedSnapshot(int stage) {
    SaveController file;
    file.Load();
    std::shared_ptr<SaveData> snapshot;
    return file.GetSaveData(stage, snapshot) ? snapshot : nullptr;
  }
  static bool ToastShown(const std::string& text) {
    for (const std::string& t : Toast::History())
      if (t == text) return true;
    return false;
  }
};

}  // namespace wb::test
