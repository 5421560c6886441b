#include "shell/PopupMgr.h"

#include <algorithm>

#include "platform/SceneObject.h"
#include "shell/ScreenMgr.h"

namespace wb {

void PopupMgr::SetPopups(const std::vector<Popup*>& popups) {
  popups_.clear();
  for (auto* p : popups) popups_.push_back(p->Handle<Popup>());
}

void PopupMgr::Initialize() {
  ScreenMgr::ApplyMatchWidthOrHeight(Object());
  for (auto& ref : popups_) {
    Popup* popup = ref.Get();
    if (!popup) continue;
    popup->OnInitialized();
    popup->InitializeAnimation();
    popup->Object().SetActive(false);
  }
}

Popup* PopupMgr::GetPopupById(PopupId id) const {
  for (auto& ref : popups_)
    if (ref && ref->ID() == id) return ref.Get();
  return nullptr;
}

Popup* PopupMgr::Find(PopupId id) const {
  Popup* popup = GetPopupById(id);
  if (!popup) Log::Error(std::string("[PopupMgr] Popup with id ") + PopupIdName(id) + " does not exist");
  return popup;
}

void PopupMgr::Show(PopupId id, const Popup::PopupOpened& popupOpened, Popup::PopupClosed popupClosed,
                    const ObjectArray* inData) {
  Popup* popup = Find(id);
  if (!popup || popup->IsShowing()) return;
  popup->Show(popupOpened, std::move(popupClosed), inData);
  openedPopups_.push_back(popup->Handle<Popup>());
}

void PopupMgr::Hide(PopupId id, bool canceled, const ObjectArray* outData) {
  Popup* popup = Find(id);
  if (!popup || !popup->IsShowing()) return;
  // Off the stack before the popup hears of it, so a close that opens another popup stacks right.
  auto it = std::find_if(openedPopups_.begin(), openedPopups_.end(), [&](auto& r) { return r.Get() == popup; });
  if (it != openedPopups_.end()) openedPopups_.erase(it);
  popup->Hide(canceled, outData);
}

bool PopupMgr::IsShowing(PopupId id) const {
  Popup* popup = Find(id);
  return popup && popup->IsShowing();
}

bool PopupMgr::CloseOpenedPopup() {
  std::erase_if(openedPopups_, [](auto& r) { return !r; });
  if (openedPopups_.empty()) return false;
  openedPopups_.back()->Close();
  return true;
}

}  // namespace wb
