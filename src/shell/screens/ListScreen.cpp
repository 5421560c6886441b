#include "shell/screens/ListScreen.h"

#include "shell/Navigation.h"

namespace wb {

void ListScreen::SetViews(Button* backButton, Button* settingButton) {
  if (backButton) backButton->AddListener([this] { OnBackButtonClick(); });
  if (settingButton) settingButton->AddListener([this] { OnSettingButtonClick(); });
}

void ListScreen::OnBackButtonClick() { nav::ShowScreen(ScreenId::Main); }
void ListScreen::OnSettingButtonClick() { nav::ShowPopup(PopupId::Setting); }

}  // namespace wb
