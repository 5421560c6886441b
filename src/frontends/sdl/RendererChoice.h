#pragma once
// Which of SDL's renderers the window draws with. On a machine without a GPU the
// "accelerated" renderer is OpenGL on a software rasteriser: it costs far more memory, start-up
// time and CPU a frame than SDL's own software renderer, so the game asks for acceleration only
// where a real GPU is there to give it.
#include <string>
#include <string_view>

#include "app/Options.h"

namespace wb {

/// What the front end knows before it makes a renderer.
struct RendererFacts {
  std::string driverFromEnvironment;  ///< SDL_RENDER_DRIVER, if the user set it
  bool offscreen = false;             ///< drawing without a display (SDL's offscreen video driver)
  bool renderNode = false;            ///< a GPU render node (/dev/dri/renderD*) exists
};

enum class RendererPlan {
  Software,
  Accelerated,        ///< try it; fall back to software if it cannot be made or turns out to be a software GL
  AsEnvironmentSays,  ///< SDL picks by its own SDL_RENDER_DRIVER
};

RendererPlan ChooseRenderer(RendererRequest request, const RendererFacts& facts);

/// Whether an OpenGL renderer string names a rasteriser that runs on the CPU.
bool IsSoftwareRasteriser(std::string_view glRenderer);

}  // namespace wb
