#pragma once
// The trophy room: one trophy for every 16 stages, in its colours once earned and a flat
// one-colour silhouette before, on pages the player swipes or turns with the arrow buttons.
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Graphic.h"
#include "platform/PageScroller.h"
#include "platform/Text.h"
#include "shell/GameScreen.h"

namespace wb {

class TrophyScreen : public GameScreen {
 public:
  static constexpr int TROPHY_PER_STAGE = 16;

  struct Views {
    PageScroller* scrollSnap = nullptr;
    int pageCount = 1;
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
  /// Trophy i is earned once the first stage after its 16 is open.
  static bool Earned(int trophy, int lastUnlockStage) { return lastUnlockStage >= TROPHY_PER_STAGE * (trophy + 1); }

  void OnInitialized() override;
  void OnRewind(const ObjectArray* objects) override;
  void Escape() override { OnBackButtonClick(); }
  void OnPageChanged(int page);
  void OnBackButtonClick();
  void OnSettingButtonClick();
  void OnLeftButtonClick();
  void OnRightButtonClick();

 private:
  Views views_;
};

}  // namespace wb
