#pragma once
// The word list of the active stage: one row per word, its answer and its clue, rebuilt at
// every showing. Opened from the stage start popup (for stages already passed) and from the
// clear popup.
#include <vector>

#include "platform/Button.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "shell/Popup.h"

namespace wb {

/// One row of the word list; a long clue makes a taller row.
class DictionaryItem : public Component {
 public:
  void SetViews(Text* nameText, Text* infoText) {
    nameText_ = nameText;
    infoText_ = infoText;
  }
  void SetUp(const std::string& name, const std::string& info);

 private:
  Text* nameText_ = nullptr;
  Text* infoText_ = nullptr;
};

class DictionaryPopup : public Popup {
 public:
  struct Views {
    Template dictionaryItemPrefab;  // its top object carries a DictionaryItem
    UiRect* content = nullptr;
    Button* closeButton = nullptr;
  };
  DictionaryPopup() : Popup(PopupId::Dictionary) {}
  void SetViews(const Views& views);

  void OnShowing(const ObjectArray* inData) override;
  void Close() override { OnCloseButtonClick(); }
  void OnCloseButtonClick();
  void CreateItem();
  void ClearItem();
  const std::vector<Ref<SceneObject>>& Items() const { return items_; }

 private:
  Views views_;
  std::vector<Ref<SceneObject>> items_;
};

}  // namespace wb
