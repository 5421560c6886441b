#pragma once
// A level from 0 to 1 set by a finger along a track: a press jumps to where it lands, a drag
// follows the finger. It shows the level as the filled part of the track and a knob at its
// end, and tells its listeners at every change. While its sound is switched off it shows the
// level it keeps in a quiet colour.
#include "platform/Component.h"
#include "platform/Graphic.h"
#include "platform/Listeners.h"
#include "platform/PointerEvents.h"
#include "platform/UiRect.h"

namespace wb {

class VolumeSlider : public Component, public PressHandler, public DragHandler {
 public:
  struct Views {
    Image* fill = nullptr;  // over the track, filled from the left
    UiRect* knob = nullptr;
    Image* dot = nullptr;  // the knob's centre, in the fill's colour
    Color lit = Color::White(), muted = Color::White();
  };
  void SetViews(const Views& views) { views_ = views; }

  float Value() const { return value_; }
  /// Shows the level without telling anyone (the popup showing what is stored).
  void SetValueWithoutNotify(float value);
  Listeners<float>& OnValueChanged() { return onValueChanged_; }
  /// The switch of its sound is off: the level is kept, and shown quiet.
  void SetMuted(bool muted);
  bool Muted() const { return muted_; }

  void OnPointerDown(const PointerEvent& e) override { FollowFinger(e.position); }
  void OnDrag(const PointerEvent& e) override { FollowFinger(e.position); }

 private:
  void FollowFinger(Vec2 screen);
  void Show();

  Views views_;
  float value_ = 1;
  bool muted_ = false;
  Listeners<float> onValueChanged_;
};

}  // namespace wb
