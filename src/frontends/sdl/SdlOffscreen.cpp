#include "frontends/sdl/SdlOffscreen.h"

#include <SDL_image.h>

#include "platform/Engine.h"

namespace wb {

bool RenderScenePng(SDL_Renderer* renderer, SdlCanvas& canvas, Scene& scene, int width, int height, bool transparent,
                    const std::string& file, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
    return false;
  };
  SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!target) return fail("no off-screen target");
  SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
  SDL_Texture* previousTarget = SDL_GetRenderTarget(renderer);
  SDL_Rect previousClip{};
  SDL_RenderGetClipRect(renderer, &previousClip);
  const SDL_Rect previousViewport = canvas.Viewport();

  bool drawn = SDL_SetRenderTarget(renderer, target) == 0;
  if (drawn) {
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, transparent ? 0 : 255);
    SDL_RenderClear(renderer);
    canvas.SetViewport({0, 0, width, height});
    DrawScene(scene, canvas);
  }
  // 8 bits each of alpha, red, green and blue, or plain 24-bit colour.
  Uint32 format = transparent ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB24;
  SDL_Surface* pixels =
      drawn ? SDL_CreateRGBSurfaceWithFormat(0, width, height, transparent ? 32 : 24, format) : nullptr;
  bool read = pixels && SDL_RenderReadPixels(renderer, nullptr, format, pixels->pixels, pixels->pitch) == 0;

  canvas.SetViewport(previousViewport);
  SDL_SetRenderTarget(renderer, previousTarget);
  SDL_RenderSetClipRect(renderer, SDL_RectEmpty(&previousClip) ? nullptr : &previousClip);
  SDL_DestroyTexture(target);

  if (!drawn) return fail("cannot draw off screen");
  if (!read) {
    if (pixels) SDL_FreeSurface(pixels);
    return fail("cannot read the picture back");
  }
  bool written = IMG_SavePNG(pixels, file.c_str()) == 0;
  SDL_FreeSurface(pixels);
  return written || fail("cannot write " + file);
}

}  // namespace wb
