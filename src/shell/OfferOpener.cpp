#include "shell/OfferOpener.h"

#include "platform/Toast.h"
#include "shell/Navigation.h"
#include "shell/PopupMgr.h"
#include "shell/ScreenMgr.h"

namespace wb {

void OfferOpener::Open(const HouseOffer& offer) {
  ScreenMgr* screens = MonoSingleton<ScreenMgr>::Instance();
  PopupMgr* popups = MonoSingleton<PopupMgr>::Instance();
  if (!screens || !popups || screens->IsFading()) return;
  const GameScreen* active = screens->ActiveScreen();
  const ScreenId on = active ? active->ID() : ScreenId::Empty;
  if (on == ScreenId::Play || on == ScreenId::Title) {
    Toast::Show(offer.whereToFind);
    return;
  }
  switch (offer.action) {
    case OfferAction::TrophyRoom:
      if (on == ScreenId::Trophy) return;
      if (popups->GetOpenPopupCount() > 0) Toast::Show(offer.whereToFind);
      else nav::ShowScreen(ScreenId::Trophy);
      return;
    case OfferAction::EasyMode:  // the guide's second section explains it, in sight as it opens
    case OfferAction::Guide:
      if (!popups->IsShowing(PopupId::Guide)) nav::ShowPopup(PopupId::Guide);
      return;
  }
}

}  // namespace wb
