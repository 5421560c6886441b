#include "shell/popups/PlayPopups.h"

#include <any>
#include <string>

#include "audio/SoundMgr.h"
#include "shell/PopupMgr.h"

namespace wb {
namespace {
void HideWith(PopupId id, const char* command) {
  PopupMgr* popups = MonoSingleton<PopupMgr>::Instance();
  if (!popups) return;
  if (!command) {
    popups->Hide(id, false, nullptr);
    return;
  }
  ObjectArray out{std::string(command)};
  popups->Hide(id, false, &out);
}
int IntAt(const ObjectArray* data, size_t i) {
  if (!data || data->size() <= i) return 0;
  if (auto* v = std::any_cast<int>(&(*data)[i])) return *v;
  return 0;
}
}  // namespace

void ClearPopup::SetViews(std::array<Image*, 3> stars, Text* coinText, Button* nextButton, Button* listButton) {
  stars_ = stars;
  coinText_ = coinText;
  if (nextButton) nextButton->AddListener([this] { OnNextButtonClick(); });
  if (listButton) listButton->AddListener([this] { OnListButtonClick(); });
}

void ClearPopup::OnShowing(const ObjectArray* inData) {
  int stars = IntAt(inData, 0), coins = IntAt(inData, 1);
  for (int i = 0; i < 3; ++i)
    if (stars_[i]) stars_[i]->SetPicture(i < stars ? "Icons/star" : "Icons/star_empty");
  if (coinText_) coinText_->SetText(coins > 0 ? "+" + std::to_string(coins) : "0");
  SoundMgr::Play("clear");
}

void ClearPopup::OnNextButtonClick() { HideWith(PopupId::Clear, "next"); }
void ClearPopup::OnListButtonClick() { HideWith(PopupId::Clear, "list"); }

void PlayBackPopup::SetViews(Button* continueButton, Button* restartButton, Button* listButton) {
  if (continueButton) continueButton->AddListener([this] { OnContinueButtonClick(); });
  if (restartButton) restartButton->AddListener([this] { OnRestartButtonClick(); });
  if (listButton) listButton->AddListener([this] { OnListButtonClick(); });
}

void PlayBackPopup::OnShowing(const ObjectArray*) { SoundMgr::Play("popupOpen"); }
void PlayBackPopup::OnContinueButtonClick() { HideWith(PopupId::PlayBack, nullptr); }
void PlayBackPopup::OnRestartButtonClick() { HideWith(PopupId::PlayBack, "restart"); }
void PlayBackPopup::OnListButtonClick() { HideWith(PopupId::PlayBack, "list"); }

void SettingPopup::SetViews(Button* closeButton) {
  if (closeButton) closeButton->AddListener([this] { OnCloseButtonClick(); });
}
void SettingPopup::OnShowing(const ObjectArray*) { SoundMgr::Play("popupOpen"); }
void SettingPopup::OnCloseButtonClick() { HideWith(PopupId::Setting, nullptr); }

}  // namespace wb
