#pragma once
// An image that shows one of two pictures: the on picture or the off picture of a switch.
#include <string>

#include "platform/Component.h"
#include "platform/Graphic.h"
#include "platform/Ref.h"

namespace wb {

class SpriteSwap : public Component {
 public:
  void SetSprites(std::string adtivatedSprite, std::string deactivatedSprite) {
    adtivatedSprite_ = std::move(adtivatedSprite);
    deactivatedSprite_ = std::move(deactivatedSprite);
  }
  const std::string& AdtivatedSprite() const { return adtivatedSprite_; }
  const std::string& DeactivatedSprite() const { return deactivatedSprite_; }

  /// The image on the same object, looked up on first use.
  Image* GetImage();
  /// Shows the on picture if `active`, else the off picture; with `setNativeSize` the image
  /// takes the picture's own size.
  void SetSprite(bool active, bool setNativeSize);

 private:
  std::string adtivatedSprite_;
  std::string deactivatedSprite_;
  Ref<Image> image_;
};

}  // namespace wb
