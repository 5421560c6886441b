#pragma once
// Holds every popup, shows and hides them by id and keeps the open ones on a stack so that
// the back key closes the topmost.
#include <vector>

#include "platform/IInitializeble.h"
#include "platform/MonoSingleton.h"
#include "shell/Popup.h"

namespace wb {

class PopupMgr : public MonoSingleton<PopupMgr>, public IInitializeble {
 public:
  void SetPopups(const std::vector<Popup*>& popups);

  void Wake() override { SetInstance(); }
  void Initialize() override;
  void Show(PopupId id, const Popup::PopupOpened& popupOpened = nullptr, Popup::PopupClosed popupClosed = nullptr,
            const ObjectArray* inData = nullptr);
  void Hide(PopupId id, bool canceled, const ObjectArray* outData);
  bool IsShowing(PopupId id) const;
  bool CloseOpenedPopup();
  int GetOpenPopupCount() const { return static_cast<int>(openedPopups_.size()); }
  Popup* GetPopupById(PopupId id) const;

 private:
  Popup* Find(PopupId id) const;
  std::vector<Ref<Popup>> popups_;
  std::vector<Ref<Popup>> openedPopups_;
};

}  // namespace wb
