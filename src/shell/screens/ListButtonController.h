#pragma once
// The stage list's pager: 16 stage buttons a page, pages made when first needed (with their
// neighbours) and kept, the page text and the page's trophy, paging with the arrow buttons
// and with swipes, and the page last looked at kept in the preferences ("ListPage").
#include <map>

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Graphic.h"
#include "platform/IInitializeble.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "shell/GameScreen.h"

namespace wb {

class ListButton;
class ListSnap;
class StageController;

class ListButtonController : public Component, public IInitializeble, public IRewindable {
 public:
  static constexpr int VIEW_BUTTON_COUNT = 16;
  static constexpr const char* LIST_PAGE_KEY = "ListPage";
  static constexpr const char* NO_MORE_PAGES = "업데이트 준비 중이에요";

  struct Views {
    Template pagePrefab;
    Template buttonPrefab;  // its top object carries a ListButton
    SceneObject* pageParent = nullptr;
    Button* leftButton = nullptr;
    Button* rightButton = nullptr;
    Text* pageText = nullptr;
    ListSnap* listSnap = nullptr;
    RawImage* trophyImage = nullptr;
  };
  void SetViews(const Views& views);

  int PageCount() const;
  int CurPage() const;
  void SetCurPage(int page);

  void Initialize() override;
  void Rewind() override;
  void ShowPage(int pageIndex);
  void CreatePage(int pageIndex, bool addNeighborPage);
  void CreateButtons(int startIndex, int count, SceneObject& parent);
  void RewindButton(int index);
  void LoadStage(int stageIndex);
  void OnStageSelectPopupClosed(const ObjectArray* objects);
  void OnPageChanged(int page);
  void OnLeftButtonClick();
  void OnRightButtonClick();

  SceneObject* Page(int pageIndex) const;
  ListButton* ButtonOf(int stageIndex) const;

 private:
  StageController* Stages() const;
  /// The page to show: the stored one, or the nearest there is when the catalogue shrank.
  int PageToShow() const;
  Views views_;
  std::map<int, Ref<SceneObject>> pages_;
  std::map<int, Ref<ListButton>> buttons_;
};

}  // namespace wb
