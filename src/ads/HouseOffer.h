#pragma once
// What the game's own advertising shows: its features, one offer each, in the words and
// pictures of the cards and of the banner.
#include <array>
#include <string>

namespace wb {

/// What a tap on the banner opens for an offer.
enum class OfferAction { TrophyRoom, EasyMode, Guide };

struct HouseOffer {
  std::string cardPicture;  // the card's art
  std::string iconPicture;  // the banner's square icon
  std::string title;        // the card's heading
  std::string body;         // the card's text
  std::string bannerLine;   // the banner's one line
  OfferAction action;       // what a tap on the banner opens
  std::string whereToFind;  // said instead where opening it would leave the stage
};

/// The trophy room, the easy mode and the guide, in the order they take turns.
const std::array<HouseOffer, 3>& HouseOffers();

}  // namespace wb
