#pragma once
// Pictures by name: built-in resources "pictures/<name>.svg" or "pictures/<name>.png".
#include <optional>
#include <string>
#include <string_view>

#include "platform/Geometry.h"

namespace wb {

class Pictures {
 public:
  /// The resource holding the picture, or nothing when no such picture is built in.
  static std::optional<std::string> ResourceName(const std::string& name);
  static std::optional<std::string_view> Data(const std::string& name);
  /// Width and height the picture declares (SVG width/height or viewBox, PNG header).
  static std::optional<Vec2> NativeSize(const std::string& name);
  static bool Exists(const std::string& name) { return ResourceName(name).has_value(); }
};

}  // namespace wb
