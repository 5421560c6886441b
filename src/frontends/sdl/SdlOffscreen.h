#pragma once
// Draws the scene into a render target of its own and writes it as a PNG file (the
// developer screenshot): the window's pixels are not touched.
#include <string>

#include <SDL.h>

#include "frontends/sdl/SdlCanvas.h"
#include "platform/Scene.h"

namespace wb {

bool RenderScenePng(SDL_Renderer* renderer, SdlCanvas& canvas, Scene& scene, int width, int height, bool transparent,
                    const std::string& file, std::string* error);

}  // namespace wb
