#include "shell/screens/ListButtonController.h"

#include <algorithm>

#include "audio/SoundMgr.h"
#include "persistence/StageController.h"
#include "platform/Prefs.h"
#include "platform/Toast.h"
#include "shell/GameMgr.h"
#include "shell/PopupMgr.h"
#include "shell/ScreenMgr.h"
#include "shell/screens/ListButton.h"
#include "shell/screens/ListSnap.h"
#include "shell/screens/TrophyScreen.h"

namespace wb {

void ListButtonController::SetViews(const Views& views) {
  views_ = views;
  if (views.leftButton) views.leftButton->AddListener([this] { OnLeftButtonClick(); });
  if (views.rightButton) views.rightButton->AddListener([this] { OnRightButtonClick(); });
}

StageController* ListButtonController::Stages() const {
  GameMgr* game = MonoSingleton<GameMgr>::Instance();
  return game ? game->GetStageController() : nullptr;
}

int ListButtonController::PageCount() const {
  StageController* stages = Stages();
  int count = stages ? stages->StageCount() : 0;
  return (count + VIEW_BUTTON_COUNT - 1) / VIEW_BUTTON_COUNT;
}

int ListButtonController::CurPage() const { return Prefs::GetInt(LIST_PAGE_KEY, 0); }
void ListButtonController::SetCurPage(int page) { Prefs::SetInt(LIST_PAGE_KEY, page); }

int ListButtonController::PageToShow() const { return std::clamp(CurPage(), 0, std::max(0, PageCount() - 1)); }

void ListButtonController::Initialize() {
  ShowPage(PageToShow());
  if (ListSnap* snap = views_.listSnap) {
    snap->OnLeftSnap = [this] { OnRightButtonClick(); };
    snap->OnRightSnap = [this] { OnLeftButtonClick(); };
  }
}

void ListButtonController::Rewind() { ShowPage(PageToShow()); }

SceneObject* ListButtonController::Page(int pageIndex) const {
  auto it = pages_.find(pageIndex);
  return it == pages_.end() ? nullptr : it->second.Get();
}

ListButton* ListButtonController::ButtonOf(int stageIndex) const {
  auto it = buttons_.find(stageIndex);
  return it == buttons_.end() ? nullptr : it->second.Get();
}

void ListButtonController::ShowPage(int pageIndex) {
  if (pageIndex < 0 || pageIndex >= PageCount()) return;
  if (SceneObject* shown = Page(CurPage())) shown->SetActive(false);
  SetCurPage(pageIndex);
  if (SceneObject* page = Page(pageIndex)) {
    page->SetActive(true);
    int first = pageIndex * VIEW_BUTTON_COUNT;
    for (int i = first; i < first + VIEW_BUTTON_COUNT; ++i)
      if (buttons_.count(i)) RewindButton(i);
  } else {
    CreatePage(pageIndex, true);
    if (SceneObject* made = Page(pageIndex)) made->SetActive(true);
  }
  OnPageChanged(CurPage());
}

void ListButtonController::CreatePage(int pageIndex, bool addNeighborPage) {
  if (pageIndex < 0 || pageIndex >= PageCount() || Page(pageIndex) || !views_.pagePrefab || !views_.pageParent) return;
  SceneObject& page = GetScene().Instantiate(views_.pagePrefab, *views_.pageParent);
  StageController* stages = Stages();
  int stageCount = stages ? stages->StageCount() : 0;
  int first = pageIndex * VIEW_BUTTON_COUNT;
  CreateButtons(first, std::min(VIEW_BUTTON_COUNT, stageCount - first), page);
  page.SetActive(false);
  pages_[pageIndex] = page.Handle();
  if (addNeighborPage) {
    CreatePage(pageIndex - 1, false);
    CreatePage(pageIndex + 1, false);
  }
}

void ListButtonController::CreateButtons(int startIndex, int count, SceneObject& parent) {
  StageController* stages = Stages();
  if (!stages || !views_.buttonPrefab) return;
  const int last = stages->LastUnlockStage();
  for (int i = startIndex; i < startIndex + count; ++i) {
    SceneObject& object = GetScene().Instantiate(views_.buttonPrefab, parent);
    ListButton* button = object.GetComponent<ListButton>();
    if (!button) continue;
    button->SetUp(i, [this](int stage) { LoadStage(stage); });
    button->Rewind(i <= last, stages->GetProgressData(i));
    buttons_[i] = button->Handle<ListButton>();
  }
}

void ListButtonController::RewindButton(int index) {
  StageController* stages = Stages();
  if (!stages || index > stages->LastUnlockStage()) return;
  if (ListButton* button = ButtonOf(index)) button->Rewind(true, stages->GetProgressData(index));
}

void ListButtonController::LoadStage(int stageIndex) {
  StageController* stages = Stages();
  ScreenMgr* screens = MonoSingleton<ScreenMgr>::Instance();
  if (!stages || !screens) return;
  // One tap acts once: a second one while the screen fades away would change the stage under
  // the fade. A stage that is not open never starts.
  if (screens->IsFading() || screens->ActiveScreen() != Object().GetComponentInParent<GameScreen>()) return;
  if (stageIndex < 0 || stageIndex > stages->LastUnlockStage()) return;
  stages->SetActiveStage(stageIndex);
  if (stageIndex == 0) {
    screens->ShowScreenById(ScreenId::Play, true, nullptr, true, ScreenMgr::FADE_TIME);
    return;
  }
  if (PopupMgr* popups = MonoSingleton<PopupMgr>::Instance())
    popups->Show(PopupId::StageSelect, nullptr,
                 [this](bool, const ObjectArray* out) { OnStageSelectPopupClosed(out); });
}

void ListButtonController::OnStageSelectPopupClosed(const ObjectArray* objects) {
  const std::string* command = Popup::Command(objects);
  if (!command || *command != "start") return;
  if (ScreenMgr* screens = MonoSingleton<ScreenMgr>::Instance())
    screens->ShowScreenById(ScreenId::Play, true, nullptr, true, ScreenMgr::FADE_TIME);
}

void ListButtonController::OnPageChanged(int page) {
  if (views_.leftButton) views_.leftButton->SetInteractable(page > 0);
  if (views_.rightButton) views_.rightButton->SetInteractable(page + 1 <= PageCount());
  if (views_.pageText) views_.pageText->SetText(std::to_string(page + 1) + " / " + std::to_string(PageCount()));
  if (RawImage* trophy = views_.trophyImage) {
    StageController* stages = Stages();
    bool earned = stages && TrophyScreen::Earned(page, *stages);
    trophy->SetPicture(TrophyScreen::ShownPictureName(page + 1, earned));
  }
}

void ListButtonController::OnLeftButtonClick() {
  SoundMgr::Play("button1");
  ShowPage(CurPage() - 1);
}

void ListButtonController::OnRightButtonClick() {
  SoundMgr::Play("button1");
  if (CurPage() + 1 < PageCount()) ShowPage(CurPage() + 1);
  else Toast::Show(NO_MORE_PAGES);
}

}  // namespace wb
