#pragma once
// The base of every popup: a dimming backdrop and a panel that grows open and shrinks shut,
// and the closing notification to whoever opened it, delivered when the closing ends.
#include <functional>
#include <optional>
#include <string>

#include "platform/DelayedCalls.h"
#include "platform/Graphic.h"
#include "platform/IInitializeble.h"
#include "platform/Tween.h"
#include "shell/GameScreen.h"
#include "shell/PopupId.h"

namespace wb {

class Popup : public Component, public IInitializeble {
 public:
  using PopupOpened = std::function<void()>;
  using PopupClosed = std::function<void(bool cancelled, const ObjectArray* outData)>;

  explicit Popup(PopupId id = PopupId::Empty) : id_(id) {}
  /// A result's command: element 0 when it is a string; none for no result or anything else.
  static const std::string* Command(const ObjectArray* outData);
  PopupId ID() const { return id_; }
  bool IsShowing() const { return isShowing_; }
  void SetIsShowing(bool showing) { isShowing_ = showing; }

  void SetFrame(Image* background, UiRect* uiContainer);
  void SetBackgroundAlpha(float alpha) { backgroundAlpha_ = alpha; }
  void SetAnimationDuration(float seconds) { animationDuration_ = seconds; }
  float AnimationDuration() const { return animationDuration_; }

  void Initialize() override;
  virtual void InitializeAnimation();
  virtual void OnInitialized() {}
  virtual void OnShowing(const ObjectArray* inData) {}
  /// The back key reached this popup.
  virtual void Close();

  void Show() { Show(nullptr, nullptr, nullptr); }
  void Show(const PopupOpened& openedCallback, PopupClosed closedCallback, const ObjectArray* inData);
  void Hide(bool cancelled, const ObjectArray* outData);
  void PlayAnimation(bool open);
  void OnClosedCallBack();
  /// From a hide until the closing notification: the popup is still shown but takes no presses.
  bool IsClosing() const { return closing_; }

 protected:
  /// Asks the popup manager to hide this popup with a command as its result (none: no result).
  void HideWith(const char* command);

 private:
  /// A closing popup takes no presses: a second tap on its button must not act again.
  void TakePresses(bool take);

  PopupId id_;
  float backgroundAlpha_ = 0.35f;
  float animationDuration_ = 0.35f;
  Ref<Image> background_;
  UiRect* uiContainer_ = nullptr;
  PopupClosed closedCallback_;
  std::optional<ObjectArray> outData_;
  Sequence sequenceAnimation_;
  bool isShowing_ = false;
  bool closing_ = false;
};

}  // namespace wb
