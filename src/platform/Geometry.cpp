#include "platform/Geometry.h"

namespace wb {

bool Color::Parse(const std::string& text, Color& out) {
  // The few colour names texts use in their tags.
  static const struct {
    const char* name;
    std::uint32_t rgb;
  } NAMED[] = {{"red", 0xE53935},    {"green", 0x008000}, {"blue", 0x0000FF},  {"yellow", 0xFFFF00},
               {"orange", 0xFFA500}, {"white", 0xFFFFFF}, {"black", 0x000000}, {"grey", 0x808080}};
  for (const auto& named : NAMED)
    if (text == named.name) {
      out = Hex(named.rgb);
      return true;
    }
  if (text.size() != 7 && text.size() != 9) return false;
  if (text[0] != '#') return false;
  std::uint32_t v = 0;
  for (size_t i = 1; i < text.size(); ++i) {
    char c = text[i];
    int d = (c >= '0' && c <= '9')   ? c - '0'
            : (c >= 'a' && c <= 'f') ? c - 'a' + 10
            : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                     : -1;
    if (d < 0) return false;
    v = (v << 4) | static_cast<std::uint32_t>(d);
  }
  if (text.size() == 7) {
    out = Hex(v);
  } else {
    out = Hex(v >> 8, (v & 0xff) / 255.f);
  }
  return true;
}

}  // namespace wb
