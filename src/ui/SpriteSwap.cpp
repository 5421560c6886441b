#include "ui/SpriteSwap.h"

#include "platform/SceneObject.h"

namespace wb {

Image* SpriteSwap::GetImage() {
  if (!image_)
    if (Image* found = Object().GetComponent<Image>()) image_ = found->Handle<Image>();
  return image_.Get();
}

void SpriteSwap::SetSprite(bool active, bool setNativeSize) {
  Image* image = GetImage();
  if (!image) return;
  image->SetPicture(active ? activatedSprite_ : deactivatedSprite_);
  if (setNativeSize) image->SetNativeSize();
}

}  // namespace wb
