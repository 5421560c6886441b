#include "shell/screens/PlayScreen.h"

#include "play/GameController.h"

namespace wb {

void PlayScreen::Escape() {
  if (gameController_) gameController_->OnBackButtonClick();
}

}  // namespace wb
