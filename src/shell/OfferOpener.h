#pragma once
// What a tap on the advertising banner opens: the place its offer speaks of, wherever that
// costs the player nothing. On the play screen (and where a screen change would leave a popup
// behind) the banner only says where to find it: a tap near the tray must never end a stage.
#include "ads/HouseOffer.h"

namespace wb {

class OfferOpener {
 public:
  static void Open(const HouseOffer& offer);
};

}  // namespace wb
