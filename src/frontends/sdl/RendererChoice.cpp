#include "frontends/sdl/RendererChoice.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace wb {

RendererPlan ChooseRenderer(RendererRequest request, const RendererFacts& facts) {
  if (request == RendererRequest::Software) return RendererPlan::Software;
  if (request == RendererRequest::Accelerated) return RendererPlan::Accelerated;
  if (!facts.driverFromEnvironment.empty()) return RendererPlan::AsEnvironmentSays;
  if (facts.offscreen || !facts.renderNode) return RendererPlan::Software;
  return RendererPlan::Accelerated;
}

bool IsSoftwareRasteriser(std::string_view glRenderer) {
  std::string lower(glRenderer);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  static constexpr std::array<std::string_view, 5> SOFTWARE{"llvmpipe", "softpipe", "software rasterizer",
                                                            "swiftshader", "swrast"};
  return std::any_of(SOFTWARE.begin(), SOFTWARE.end(),
                     [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

}  // namespace wb
