#include "shell/screens/TrophyScreen.h"

#include "audio/SoundMgr.h"
#include "persistence/StageController.h"
#include "shell/GameMgr.h"
#include "shell/Navigation.h"

namespace wb {

std::string TrophyScreen::TrophyPictureName(int number) {
  std::string digits = std::to_string(number);
  if (number >= 0 && number <= 9) digits = "0" + digits;
  return "Trophy/trophy" + digits;
}

std::string TrophyScreen::ShownPictureName(int number, bool earned) {
  return earned ? TrophyPictureName(number) : TrophyPictureName(number) + "_locked";
}

void TrophyScreen::SetViews(const Views& views) {
  views_ = views;
  if (views.leftButton) views.leftButton->AddListener([this] { OnLeftButtonClick(); });
  if (views.rightButton) views.rightButton->AddListener([this] { OnRightButtonClick(); });
  if (views.backButton) views.backButton->AddListener([this] { OnBackButtonClick(); });
  if (views.settingButton) views.settingButton->AddListener([this] { OnSettingButtonClick(); });
}

void TrophyScreen::OnInitialized() {
  if (PageScroller* scroller = views_.scrollSnap) {
    scroller->SetUp(views_.pageCount);
    scroller->OnPageSettled().Add([this](int page) { OnPageChanged(page); });
  }
}

void TrophyScreen::OnRewind(const ObjectArray*) {
  GameMgr* game = MonoSingleton<GameMgr>::Instance();
  StageController* stages = game ? game->GetStageController() : nullptr;
  int last = stages ? stages->LastUnlockStage() : 0;
  for (size_t i = 0; i < views_.trophys.size(); ++i)
    if (RawImage* trophy = views_.trophys[i])
      trophy->SetPicture(ShownPictureName(static_cast<int>(i) + 1, Earned(static_cast<int>(i), last)));
  PageScroller* scroller = views_.scrollSnap;
  if (!scroller) return;
  int count = scroller->PageCount();
  OnPageChanged(((scroller->CurrentPositionIndex() % count) + count) % count);
}

void TrophyScreen::OnPageChanged(int page) {
  int count = views_.scrollSnap ? views_.scrollSnap->PageCount() : 1;
  if (views_.pageText) views_.pageText->SetText(std::to_string(page + 1) + " / " + std::to_string(count));
  if (views_.leftButton) views_.leftButton->SetInteractable(page > 0);
  if (views_.rightButton) views_.rightButton->SetInteractable(page < count - 1);
}

void TrophyScreen::OnLeftButtonClick() {
  SoundMgr::Play("button1");
  if (views_.scrollSnap) views_.scrollSnap->SnapTo(views_.scrollSnap->CurrentCellIndex() - 1);
}

void TrophyScreen::OnRightButtonClick() {
  SoundMgr::Play("button1");
  if (views_.scrollSnap) views_.scrollSnap->SnapTo(views_.scrollSnap->CurrentCellIndex() + 1);
}

void TrophyScreen::OnBackButtonClick() { nav::ShowScreen(ScreenId::Main); }
void TrophyScreen::OnSettingButtonClick() { nav::ShowPopup(PopupId::Setting); }

}  // namespace wb
