// The window draws with SDL's software renderer unless a real GPU is there.
#include <gtest/gtest.h>

#include "frontends/sdl/RendererChoice.h"

namespace wb {
namespace {

TEST(RendererChoice, FollowsTheRequestTheEnvironmentAndTheMachine) {
  struct Case {
    const char* machine;
    RendererRequest request;
    RendererFacts facts;
    RendererPlan plan;
  };
  const Case cases[] = {
      {"no GPU render node", RendererRequest::Auto, {"", false, false}, RendererPlan::Software},
      {"a GPU render node", RendererRequest::Auto, {"", false, true}, RendererPlan::Accelerated},
      {"drawing off screen", RendererRequest::Auto, {"", true, true}, RendererPlan::Software},
      {"SDL_RENDER_DRIVER set", RendererRequest::Auto, {"opengl", false, false}, RendererPlan::AsEnvironmentSays},
      {"--renderer software on a GPU", RendererRequest::Software, {"opengl", false, true}, RendererPlan::Software},
      {"--renderer accelerated without a GPU",
       RendererRequest::Accelerated,
       {"", false, false},
       RendererPlan::Accelerated},
  };
  for (const auto& c : cases) EXPECT_EQ(ChooseRenderer(c.request, c.facts), c.plan) << c.machine;
}

TEST(RendererChoice, TellsSoftwareGlFromAGpu) {
  struct Case {
    const char* renderer;
    bool software;
  };
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Google SwiftShader", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSoftwareRasteriser(c.renderer), c.software) << c.renderer;
}

}  // namespace
}  // namespace wb
