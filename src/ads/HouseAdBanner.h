#pragma once
// The strip along the bottom edge: one offer at a time, the next every TURN_SECONDS with a
// short fade. The screens' layout leaves HEIGHT reference units free for it. A tap tells the
// listener which offer the player saw; what it opens is the game's business, not the strip's.
#include <functional>

#include "ads/HouseOffer.h"
#include "platform/Component.h"
#include "platform/Graphic.h"
#include "platform/InputGroup.h"
#include "platform/Text.h"
#include "platform/Tween.h"

namespace wb {

class HouseAdBanner : public Component {
 public:
  static constexpr float HEIGHT = 100;
  static constexpr float TURN_SECONDS = 8;
  static constexpr float FADE_SECONDS = 0.3f;

  struct Views {
    InputGroup* content = nullptr;  // what fades between offers
    Image* icon = nullptr;
    Text* line = nullptr;
  };
  void SetViews(const Views& views) { views_ = views; }
  using TapListener = std::function<void(const HouseOffer&)>;
  void SetTapListener(TapListener listener) { tapListener_ = std::move(listener); }
  void OnBannerClick();

  void Show();
  int OfferIndex() const { return offer_; }
  void Update(float deltaTime) override;
  void OnDisable() override;

 private:
  void ShowOffer(int index);
  Views views_;
  TapListener tapListener_;
  int offer_ = 0;
  float timer_ = 0;
  Sequence turn_;
};

}  // namespace wb
