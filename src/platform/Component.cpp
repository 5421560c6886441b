#include "platform/Component.h"

#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace wb {

Component::Component() : life_(std::make_shared<const bool>(true)) {}
Component::~Component() = default;

UiRect& Component::Rect() const { return owner_->Rect(); }
Scene& Component::GetScene() const { return owner_->GetScene(); }

bool Component::ActiveAndEnabled() const { return life_ && enabled_ && owner_ && owner_->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled || !life_) return;
  enabled_ = enabled;
  if (!owner_ || !owner_->ActiveInHierarchy() || owner_->GetScene().WakeSuspended()) return;
  if (enabled && !enableSent_) {
    if (!woken_) {
      woken_ = true;
      Wake();
    }
    enableSent_ = true;
    OnEnable();
    owner_->GetScene().QueueStart(*this);
  } else if (!enabled && enableSent_) {
    enableSent_ = false;
    OnDisable();
  }
}

}  // namespace wb
