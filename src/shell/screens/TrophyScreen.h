#pragma once
// The trophy room: one trophy for every 16 stages of the catalogue, in its colours once
// earned and a flat one-colour silhouette before, on pages the player swipes or turns with
// the arrow buttons.
#include <functional>
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Graphic.h"
#include "platform/PageScroller.h"
#include "platform/Text.h"
#include "shell/GameScreen.h"

namespace wb {

class StageController;

class TrophyScreen : public GameScreen {
 public:
  static constexpr int TROPHY_PER_STAGE = 16;
  static constexpr int TROPHIES_PER_PAGE = 4;

  struct Views {
    PageScroller* scrollSnap = nullptr;
    /// Lays out the card of trophy i (from 0) on its page and gives its picture; the room
    /// asks for as many as the catalogue has trophies once the stages are counted.
    std::function<RawImage*(int trophy)> buildCard;
    std::vector<RawImage*> trophys;
    Text* pageText = nullptr;
    Button* leftButton = nullptr;
    Button* rightButton = nullptr;
    Button* backButton = nullptr;
    Button* settingButton = nullptr;
  };

  TrophyScreen() : GameScreen(ScreenId::Trophy) {}
  void SetViews(const Views& views);

  /// "Trophy/trophy" and the number, with at least two digits.
  static std::string TrophyPictureName(int number);
  /// The trophy as it shows: its own picture once earned, else its silhouette (a picture of
  /// its own: a tint would keep the glows and the gaps between the parts).
  static std::string ShownPictureName(int number, bool earned);
  /// One trophy for every 16 stages; a last, shorter run of stages has one too.
  static int TrophyCount(int stageCount) { return (stageCount + TROPHY_PER_STAGE - 1) / TROPHY_PER_STAGE; }
  /// Trophy i is earned once the first stage after its 16 is open, or, for the catalogue's
  /// last trophy, which has no stage after it, once its last stage is cleared.
  static bool Earned(int trophy, const StageController& stages);

  void OnInitialized() override;
  void OnRewind(const ObjectArray* objects) override;
  void Escape() override { OnBackButtonClick(); }
  void OnPageChanged(int page);
  void OnBackButtonClick();
  void OnSettingButtonClick();
  void OnLeftButtonClick();
  void OnRightButtonClick();

 private:
  void MatchCatalogue();

  Views views_;
  int shownTrophies_ = -1;  // cards shown, of those made
};

}  // namespace wb
