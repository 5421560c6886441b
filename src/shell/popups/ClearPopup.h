#pragma once
// The clear popup and its celebration: the stage number, the stars growing in one by one
// with their sound (and the trophy's, at the clear that earns one), the message for the stars
// earned, the particles, the coins paid counted up, and at the end the buttons (next stage, list, word list), which
// take presses only once they grow. The back key does nothing while it is open. After a stage other than the first, the
// player's way out (next stage or list) asks for an interstitial advertisement first and
// goes on when it closes, so the card never covers the celebration nor the next stage.
#include <array>
#include <functional>
#include <string>

#include "platform/Button.h"
#include "platform/DelayedCalls.h"
#include "platform/Listeners.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "shell/Popup.h"

namespace wb {

class ClearPopup : public Popup {
 public:
  static constexpr int MAX_STARS = 3;
  static constexpr float STAR_GROW_SECONDS = 0.2f;
  static constexpr float STAR_SETTLE_SECONDS = 0.1f;
  static constexpr float BEFORE_BUTTONS_SECONDS = 0.5f;
  static constexpr float PARTICLE_DELAY = 0.5f;
  /// After the stars, the coins paid are counted up into the line, a ting a step.
  static constexpr int MAX_COUNT_STEPS = 12;
  static constexpr float COUNT_STEP_SECONDS = 0.07f;
  /// A trophy is earned with the last stage of each page of the list.
  static constexpr int STAGES_PER_TROPHY = 16;
  /// What the coin line says when the clear pays nothing.
  static constexpr const char* REPLAY_NO_COINS = "처음 깰 때만 코인을 받아요";
  static constexpr const char* NO_STAR_NO_COINS = "별을 모으면 코인을 받아요";

  struct Views {
    std::array<UiRect*, MAX_STARS> starTransforms{};
    UiRect* dicButtonTf = nullptr;
    UiRect* nextGameButtonTf = nullptr;
    UiRect* listButtonTf = nullptr;
    Text* coinText = nullptr;
    /// The size of the coin line when it says why nothing is paid: a sentence at the amount's
    /// size would shout (none: the amount's size).
    float reasonFontSize = 0;
    SceneObject* coinIcon = nullptr;  // beside a paid amount only
    Text* stageText = nullptr;
    SceneObject* particle = nullptr;
    std::array<SceneObject*, MAX_STARS> messages{};
  };

  ClearPopup() : Popup(PopupId::Clear) {}
  void SetViews(const Views& views);

  /// The coin line: the amount paid as a plain number, or why there is none.
  static std::string CoinLine(int coins, bool replay);

  /// The in-data: the stars, the coins paid and 1 when the stage had been cleared before.
  void OnShowing(const ObjectArray* inData) override;
  /// The back key does nothing while the clear is shown.
  void Close() override {}
  void OnNextGameButtonClick();
  void OnListButtonClick();
  void OnDictionaryButtonClick();

  /// Asks for an interstitial; true when one shows (`closed` hears when it closes).
  bool ShowInterstitialAd(std::function<void()> closed);
  void ParticleOn();
  void OffAnimationObjects();
  bool Celebrating() const { return sequence_.IsActive(); }
  /// Told of every step of the coins counted up, with the amount shown so far: the play's
  /// header counts along instead of jumping ahead of the line.
  Listeners<int> OnCoinsCounted;

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::array<Button*, 3> Buttons() const;
  void CountCoins(int coins, int stars, bool trophy);
  void SetButtonsUsable(bool usable);
  /// Leaves with `command`, after the interstitial when one shows.
  void Leave(const char* command);
  Views views_;
  float amountFontSize_ = 0;
  bool leaving_ = false;  // a way out was chosen: later taps and a stray closing are ignored
  Sequence sequence_;
  Sequence countSequence_;  // beside the celebration, so that its timing stays the buttons' own
  DelayedCall particleCall_;
};

}  // namespace wb
