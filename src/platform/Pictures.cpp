#include "platform/Pictures.h"

#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "platform/Resources.h"

namespace wb {

std::optional<std::string> Pictures::ResourceName(const std::string& name) {
  for (const char* ext : {".svg", ".png"}) {
    std::string resource = "pictures/" + name + ext;
    if (Resources::Bytes(resource)) return resource;
  }
  return std::nullopt;
}

std::optional<std::string_view> Pictures::Data(const std::string& name) {
  auto resource = ResourceName(name);
  if (!resource) return std::nullopt;
  return Resources::Bytes(*resource);
}

namespace {
// The number an attribute of the picture's <svg> start tag begins with ("24" of width="24px"),
// 0 when the tag has no such attribute. A plain scan: a regular expression costs more than the
// whole look-up of every picture at start-up.
float Attribute(std::string_view tag, std::string_view name, std::size_t* after = nullptr) {
  for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    const bool named =
        at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\t' || tag[at - 1] == '\n' || tag[at - 1] == '\r');
    if (!named || tag.substr(at + name.size(), 2) != "=\"") continue;
    const std::size_t start = at + name.size() + 2;
    if (after) *after = start;
    return std::strtof(std::string(tag.substr(start, 32)).c_str(), nullptr);
  }
  return 0;
}

std::optional<Vec2> SvgSize(std::string_view svg) {
  const std::size_t open = svg.find("<svg");
  if (open == std::string_view::npos) return std::nullopt;
  const std::size_t close = svg.find('>', open);
  const std::string_view tag = svg.substr(open, close == std::string_view::npos ? svg.size() - open : close - open);
  float w = Attribute(tag, "width"), h = Attribute(tag, "height");
  std::size_t box = 0;
  if ((w <= 0 || h <= 0) && (Attribute(tag, "viewBox", &box), box > 0)) {
    // viewBox="min-x min-y width height": the last two numbers.
    const std::string numbers(tag.substr(box, tag.find('"', box) - box));
    float values[4] = {};
    int count = 0;
    for (const char* at = numbers.c_str(); count < 4; ++count) {
      while (*at == ' ' || *at == ',') ++at;
      char* end = nullptr;
      values[count] = std::strtof(at, &end);
      if (end == at) break;
      at = end;
    }
    if (count == 4) {
      w = values[2];
      h = values[3];
    }
  }
  if (w <= 0 || h <= 0) return std::nullopt;
  return Vec2{w, h};
}
std::optional<Vec2> PngSize(std::string_view png) {
  if (png.size() < 24 || png.substr(1, 3) != "PNG") return std::nullopt;
  auto be32 = [&](size_t at) {
    return (static_cast<unsigned>(static_cast<unsigned char>(png[at])) << 24) |
           (static_cast<unsigned>(static_cast<unsigned char>(png[at + 1])) << 16) |
           (static_cast<unsigned>(static_cast<unsigned char>(png[at + 2])) << 8) |
           static_cast<unsigned>(static_cast<unsigned char>(png[at + 3]));
  };
  return Vec2{static_cast<float>(be32(16)), static_cast<float>(be32(20))};
}
}  // namespace

std::optional<Vec2> Pictures::NativeSize(const std::string& name) {
  static std::map<std::string, std::optional<Vec2>> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::optional<Vec2> size;
  if (auto resource = ResourceName(name)) {
    auto data = *Resources::Bytes(*resource);
    size = resource->ends_with(".svg") ? SvgSize(data) : PngSize(data);
  }
  cache[name] = size;
  return size;
}

}  // namespace wb
