#pragma once
// What the game's own advertising shows: its features, one offer each, in the words and
// pictures of the cards and of the banner.
#include <array>
#include <string>

namespace wb {

struct HouseOffer {
  std::string cardPicture;    // the card's art
  std::string iconPicture;    // the banner's square icon
  std::string title;          // the card's heading
  std::string body;           // the card's text
  std::string bannerLine;     // the banner's one line
};

/// The trophy room, the easy mode and the guide, in the order they take turns.
const std::array<HouseOffer, 3>& HouseOffers();

}  // namespace wb
