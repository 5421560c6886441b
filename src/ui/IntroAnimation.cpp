#include "ui/IntroAnimation.h"

namespace wb {

void IntroAnimation::OnEnable() {
  sequence_.Kill();
  if (!builder_) return;
  sequence_ = builder_();
  auto self = Handle<IntroAnimation>();
  sequence_.AppendCallback([self] {
    if (self) self->onEnd_.Invoke();
  });
}

}  // namespace wb
