#include "shell/Popup.h"

#include "platform/InputGroup.h"
#include "platform/SceneObject.h"
#include "shell/PopupMgr.h"
#include "ui/ExpansionMethod.h"

namespace wb {

const char* PopupIdName(PopupId id) {
  switch (id) {
    case PopupId::Empty: return "Empty";
    case PopupId::StageSelect: return "StageSelect";
    case PopupId::Clear: return "Clear";
    case PopupId::Dictionary: return "Dictionary";
    case PopupId::Setting: return "Setting";
    case PopupId::Guide: return "Guide";
    case PopupId::CoinReward: return "CoinReward";
    case PopupId::PlayBack: return "PlayBack";
    case PopupId::Quit: return "Quit";
    case PopupId::DailyCalendar: return "DailyCalendar";
  }
  return "?";
}

const std::string* Popup::Command(const ObjectArray* outData) {
  if (!outData || outData->empty()) return nullptr;
  return std::any_cast<std::string>(&(*outData)[0]);
}

void Popup::SetFrame(Image* background, UiRect* uiContainer) {
  background_ = background ? background->Handle<Image>() : Ref<Image>();
  uiContainer_ = uiContainer;
}

void Popup::Initialize() {
  OnInitialized();
  InitializeAnimation();
}

void Popup::InitializeAnimation() {
  auto* background = background_.Get();
  if (!background || !uiContainer_) return;
  background->SetColor(ExpansionMethod::NewAlpha(background->GetColor(), 0));
  uiContainer_->localScale = {0, 0};
  sequenceAnimation_ = Tweens::NewSequence();
  sequenceAnimation_.Join(Tweens::Alpha(*background, backgroundAlpha_, animationDuration_));
  UiRect* panel = uiContainer_;
  const LifeToken& life = panel->Object().Life();
  sequenceAnimation_.Join(Tweens::Float([panel] { return panel->localScale.x; },
                                        [panel](float v) { panel->localScale.x = v; }, 1, animationDuration_, life));
  sequenceAnimation_.Join(Tweens::Float([panel] { return panel->localScale.y; },
                                        [panel](float v) { panel->localScale.y = v; }, 1, animationDuration_, life));
  sequenceAnimation_.SetEase(Ease::InOutQuart);
  sequenceAnimation_.SetAutoKill(false);
  sequenceAnimation_.Pause();
}

void Popup::Close() {
  if (auto* mgr = PopupMgr::Instance()) mgr->Hide(id_, false, nullptr);
}

void Popup::HideWith(const char* command) {
  PopupMgr* mgr = PopupMgr::Instance();
  if (!mgr) return;
  if (!command) {
    mgr->Hide(id_, false, nullptr);
    return;
  }
  ObjectArray out{std::string(command)};
  mgr->Hide(id_, false, &out);
}

void Popup::TakePresses(bool take) {
  InputGroup* group = Object().GetComponent<InputGroup>();
  if (!group && take) return;
  if (!group) group = &Object().AddComponent<InputGroup>();
  group->SetInteractable(take);
}

void Popup::Show(const PopupOpened& openedCallback, PopupClosed closedCallback, const ObjectArray* inData) {
  if (isShowing_) return;
  isShowing_ = true;
  closing_ = false;
  TakePresses(true);
  Object().SetActive(true);
  if (openedCallback) openedCallback();
  closedCallback_ = std::move(closedCallback);
  PlayAnimation(true);
  OnShowing(inData);
}

void Popup::PlayAnimation(bool open) {
  if (open) {
    if (sequenceAnimation_.IsActive()) {
      sequenceAnimation_.Rewind();
      sequenceAnimation_.PlayForward();
    }
    return;
  }
  if (sequenceAnimation_.IsActive()) sequenceAnimation_.PlayBackwards();
  auto self = Handle<Popup>();
  DelayedCalls::After(animationDuration_, [self] {
    if (auto* popup = self.Get()) popup->OnClosedCallBack();
  });
}

void Popup::Hide(bool cancelled, const ObjectArray* outData) {
  // A popup already closing has its answer: a later request would deliver a second one.
  if (!isShowing_ || closing_) return;
  if (cancelled) {
    isShowing_ = false;
    if (closedCallback_) closedCallback_(true, outData);
    Object().SetActive(false);
    return;
  }
  outData_.reset();
  if (outData) outData_ = *outData;
  closing_ = true;
  TakePresses(false);
  PlayAnimation(false);
}

void Popup::OnClosedCallBack() {
  isShowing_ = false;
  closing_ = false;
  if (closedCallback_) {
    auto callback = closedCallback_;  // the receiver may open this popup again
    callback(false, outData_ ? &*outData_ : nullptr);
  }
  if (!isShowing_) Object().SetActive(false);
}

}  // namespace wb
