#include "shell/screens/TrophyScreen.h"

#include <algorithm>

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

bool TrophyScreen::Earned(int trophy, const StageController& stages) {
  int lastStage = std::min(TROPHY_PER_STAGE * (trophy + 1), stages.StageCount()) - 1;
  if (lastStage < 0) return false;
  if (stages.LastUnlockStage() > lastStage) return true;
  if (lastStage + 1 < stages.StageCount()) return false;
  const ProgressData* record = stages.ProgressDatas() ? stages.ProgressDatas()->Find(lastStage) : nullptr;
  return record && record->completed;
}

namespace {

StageController* Stages() {
  GameMgr* game = MonoSingleton<GameMgr>::Instance();
  return game ? game->GetStageController() : nullptr;
}

}  // namespace

void TrophyScreen::OnInitialized() {
  if (PageScroller* scroller = views_.scrollSnap)
    scroller->OnPageSettled().Add([this](int page) { OnPageChanged(page); });
  MatchCatalogue();
}

void TrophyScreen::MatchCatalogue() {
  // A card for each trophy of the catalogue as it is counted now, made the first time it is
  // needed; the pages follow.
  StageController* stages = Stages();
  int trophies = TrophyCount(stages ? stages->StageCount() : 0);
  if (trophies == shownTrophies_) return;
  while (views_.buildCard && static_cast<int>(views_.trophys.size()) < trophies) {
    int i = static_cast<int>(views_.trophys.size());
    RawImage* card = views_.buildCard(i);
    if (card) card->SetPicture(TrophyPictureName(i + 1));
    views_.trophys.push_back(card);
  }
  shownTrophies_ = std::min(trophies, static_cast<int>(views_.trophys.size()));
  for (int i = 0; i < static_cast<int>(views_.trophys.size()); ++i)
    if (RawImage* trophy = views_.trophys[static_cast<std::size_t>(i)])
      if (SceneObject* card = trophy->Object().Parent()) card->SetActive(i < shownTrophies_);
  if (PageScroller* scroller = views_.scrollSnap)
    scroller->SetUp((shownTrophies_ + TROPHIES_PER_PAGE - 1) / TROPHIES_PER_PAGE);
}

void TrophyScreen::OnRewind(const ObjectArray*) {
  MatchCatalogue();
  StageController* stages = Stages();
  for (int i = 0; i < shownTrophies_; ++i)
    if (RawImage* trophy = views_.trophys[static_cast<std::size_t>(i)])
      trophy->SetPicture(ShownPictureName(i + 1, stages && Earned(i, *stages)));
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
