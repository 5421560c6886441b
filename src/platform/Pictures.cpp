#include "platform/Pictures.h"

#include <map>
#include <regex>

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
std::optional<Vec2> SvgSize(std::string_view svg) {
  std::string head(svg.substr(0, std::min<size_t>(svg.size(), 2048)));
  std::smatch m;
  static const std::regex width(R"re(<svg[^>]*\swidth="([0-9.]+))re");
  static const std::regex height(R"re(<svg[^>]*\sheight="([0-9.]+))re");
  static const std::regex viewBox(R"re(viewBox="[-0-9.]+[ ,]+[-0-9.]+[ ,]+([0-9.]+)[ ,]+([0-9.]+))re");
  float w = 0, h = 0;
  if (std::regex_search(head, m, width)) w = std::stof(m[1]);
  if (std::regex_search(head, m, height)) h = std::stof(m[1]);
  if ((w <= 0 || h <= 0) && std::regex_search(head, m, viewBox)) {
    w = std::stof(m[1]);
    h = std::stof(m[2]);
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
