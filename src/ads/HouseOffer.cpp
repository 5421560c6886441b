#include "ads/HouseOffer.h"

namespace wb {

const std::array<HouseOffer, 3>& HouseOffers() {
  static const std::array<HouseOffer, 3> offers{{
      {"Ads/card_trophy", "Ads/icon_trophy", "트로피를 모아 보세요",
       "단계 16개를 깰 때마다\n새 트로피를 하나씩 받아요.\n메인 메뉴의 트로피 방에서 보세요.",
       "단계 16개마다 새 트로피를 받아요", OfferAction::TrophyRoom, "트로피 방은 메인 메뉴에서 볼 수 있어요"},
      {"Ads/card_easy", "Ads/icon_easy", "막히면 쉬운 모드로",
       "쉬운 모드에서는 블록이\n제자리에만 놓여요.\n단계를 시작할 때 골라 보세요.", "어려우면 쉬운 모드로 풀어 보세요",
       OfferAction::EasyMode, "쉬운 모드는 단계를 시작할 때 고를 수 있어요"},
      {"Ads/card_guide", "Ads/icon_guide", "게임 방법이 궁금하다면",
       "블록을 끌어다 빈칸에 놓아\n낱말을 완성해 보세요.\n게임 방법은 메인 메뉴에 있어요.",
       "게임 방법은 메인 메뉴에서 볼 수 있어요", OfferAction::Guide, "게임 방법은 메인 메뉴에서 볼 수 있어요"},
  }};
  return offers;
}

}  // namespace wb
