#pragma once
// On a device set to Japanese, the text on the same object draws with the platform's
// built-in font "Arial.ttf" instead of the game's own.
#include "platform/Component.h"

namespace wb {

class FontChanger : public Component {
 public:
  static constexpr const char* JAPANESE_FONT = "Arial.ttf";
  void Start() override;
};

}  // namespace wb
