#pragma once
// An image that shows one of two pictures: the on picture or the off picture of a switch.
#include <string>

#include "platform/Component.h"
#include "platform/Graphic.h"
#include "platform/Ref.h"

namespace wb {

class SpriteSwap : public Component {
 public:
  void SetSprites(std::string activatedSprite, std::string deactivatedSprite) {
    activatedSprite_ = std::move(activatedSprite);
    deactivatedSprite_ = std::move(deactivatedSprite);
  }
  const std::string& ActivatedSprite() const { return activatedSprite_; }
  const std::string& DeactivatedSprite() const { return deactivatedSprite_; }

  /// The image on the same object, looked up on first use.
  Image* GetImage();
  /// Shows the on picture if `active`, else the off picture; with `setNativeSize` the image
  /// takes the picture's own size.
  void SetSprite(bool active, bool setNativeSize);

 private:
  std::string activatedSprite_;
  std::string deactivatedSprite_;
  Ref<Image> image_;
};

}  // namespace wb
