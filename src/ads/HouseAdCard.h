#pragma once
// A full-screen card of the game's own advertising. As an interstitial it can be closed once
// CLOSE_DELAY seconds have passed; as a rewarded card it counts REWARD_SECONDS down where the
// player sees it and earns the reward when the count runs out, while closing it earlier
// earns nothing.
#include <functional>

#include "ads/HouseOffer.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Graphic.h"
#include "platform/InputGroup.h"
#include "platform/Text.h"
#include "platform/Tween.h"

namespace wb {

class HouseAdCard : public Component {
 public:
  static constexpr float CLOSE_DELAY = 3.0f;
  static constexpr float REWARD_SECONDS = 5.0f;
  static constexpr float FADE_SECONDS = 0.2f;

  enum class Kind { Interstitial, Rewarded };

  struct Views {
    InputGroup* group = nullptr;   // the whole card: fades in, takes every press while shown
    Image* art = nullptr;
    Text* title = nullptr;
    Text* body = nullptr;
    Text* status = nullptr;        // the countdown in words
    Image* progress = nullptr;     // a bar that grows across its parent as the count runs (rewarded)
    Text* note = nullptr;          // what closing now means (rewarded)
    Button* close = nullptr;
    Text* closeLabel = nullptr;
  };
  void SetViews(Kind kind, const Views& views);

  /// Shows the card with this offer, counting from zero.
  void Show(const HouseOffer& offer);
  bool Showing() const { return showing_; }
  bool CanClose() const;
  bool RewardEarned() const { return rewardEarned_; }
  float Elapsed() const { return elapsed_; }
  /// Closes the card if it may be closed now; false (and it stays) when it may not.
  bool RequestClose();

  /// Told when the count of a rewarded card runs out.
  std::function<void()> onRewardEarned;
  /// Told when the card has closed.
  std::function<void()> onClosed;

  void Update(float deltaTime) override;

 private:
  void Refresh();
  Kind kind_ = Kind::Interstitial;
  Views views_;
  bool showing_ = false;
  bool rewardEarned_ = false;
  float elapsed_ = 0;
  int shownSeconds_ = -1;  // the whole seconds the labels show, so they change once a second
  Tween fade_;
};

}  // namespace wb
