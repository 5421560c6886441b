#pragma once
// Plays a timeline each time its object is shown and tells its listeners once the timeline
// has run to its end (the title's opening). Hiding the object stops the timeline where it is,
// and then nobody is told.
#include <functional>

#include "platform/Component.h"
#include "platform/Listeners.h"
#include "platform/Tween.h"

namespace wb {

class IntroAnimation : public Component {
 public:
  /// Builds the timeline afresh for each showing, from the objects' set-up state.
  using Builder = std::function<Sequence()>;

  void SetTimeline(Builder builder) { builder_ = std::move(builder); }
  Listeners<>& OnEnd() { return onEnd_; }
  bool Playing() const { return sequence_.IsActive(); }

  void OnEnable() override;
  void OnDisable() override { sequence_.Kill(); }

 private:
  Builder builder_;
  Sequence sequence_;
  Listeners<> onEnd_;
};

}  // namespace wb
