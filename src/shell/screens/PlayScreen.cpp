#include "shell/screens/PlayScreen.h"

#include "play/GameController.h"
#include "shell/Navigation.h"

namespace wb {

void PlayScreen::Escape() {
  if (gameController_) gameController_->OnBackButtonClick();
}

void PlayScreen::OnCoinButtonClick() { nav::ShowPopup(PopupId::CoinReward); }

}  // namespace wb
