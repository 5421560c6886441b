#pragma once
// A full-screen card of the game's own advertising. As an interstitial it can be closed once
// CLOSE_SECONDS have passed; as a rewarded card it counts REWARD_SECONDS down where the player
// sees it and earns the reward when the count runs out, while closing it earlier earns nothing.
//
// The count ticks through delayed calls: while one is pending the front end knows something
// is due and keeps its clock at full speed, so a second on the card is a second for the player.
#include <functional>

#include "ads/HouseOffer.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/DelayedCalls.h"
#include "platform/Graphic.h"
#include "platform/InputGroup.h"
#include "platform/Text.h"
#include "platform/Tween.h"

namespace wb {

class HouseAdCard : public Component {
 public:
  static constexpr int CLOSE_SECONDS = 3;
  static constexpr int REWARD_SECONDS = 5;
  static constexpr float FADE_SECONDS = 0.2f;

  enum class Kind { Interstitial, Rewarded };

  struct Views {
    InputGroup* group = nullptr;  // the whole card: fades in, takes every press while shown
    Image* art = nullptr;
    Text* title = nullptr;
    Text* body = nullptr;
    Text* status = nullptr;     // the count in words (rewarded)
    Image* progress = nullptr;  // a bar that grows across its parent as the count runs (rewarded)
    Text* note = nullptr;       // what closing now means (rewarded)
    Button* close = nullptr;
    Text* closeLabel = nullptr;
  };
  void SetViews(Kind kind, const Views& views);

  /// Shows the card with this offer, counting from zero.
  void Show(const HouseOffer& offer);
  bool Showing() const { return showing_; }
  bool CanClose() const;
  bool RewardEarned() const { return rewardEarned_; }
  /// Whole seconds counted since the card was shown.
  int SecondsShown() const { return secondsShown_; }
  /// Game time since the card was shown.
  float Elapsed() const;
  /// Closes the card if it may be closed now; false (and it stays) when it may not.
  bool RequestClose();

  /// Told when the count of a rewarded card runs out.
  std::function<void()> onRewardEarned;
  /// Told when the card has closed.
  std::function<void()> onClosed;

  void OnDestroy() override;

 private:
  int CountSeconds() const { return kind_ == Kind::Rewarded ? REWARD_SECONDS : CLOSE_SECONDS; }
  void Tick();
  void Refresh();
  void Stop();

  Kind kind_ = Kind::Interstitial;
  Views views_;
  bool showing_ = false;
  bool rewardEarned_ = false;
  int secondsShown_ = 0;
  double shownAt_ = 0;
  DelayedCall tick_;
  Tween fade_;
  Tween bar_;
};

}  // namespace wb
