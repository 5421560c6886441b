#pragma once
#include <algorithm>
#include <cmath>
// Draws the scene with SDL's renderer: rounded panels and SVG pictures are rasterised at the
// size they are shown and cached; text is set with the Nanum fonts through SDL_ttf.
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "frontends/sdl/PictureCache.h"
#include "platform/Canvas.h"

namespace wb {

class SdlCanvas : public Canvas, public FontMetrics {
 public:
  SdlCanvas(SDL_Renderer* renderer, TTF_Font* regular, TTF_Font* bold);
  ~SdlCanvas() override;

  /// Where SVG pictures rasterised at a drawn size are kept between starts (none: nowhere).
  void SetPictureCache(PictureCache* cache) { pictureCache_ = cache; }

  /// Where the game's screen lies in the renderer's output, in output pixels.
  void SetViewport(SDL_Rect viewport) { viewport_ = viewport; }
  SDL_Rect Viewport() const { return viewport_; }

  void FillRect(const RectF& rect, Color color, float cornerRadius) override;
  void StrokeRect(const RectF& rect, Color color, float cornerRadius, float thickness) override;
  void DrawPicture(const std::string& name, const RectF& rect, Color color, const PictureCrop& crop) override;
  void DrawText(std::string_view utf8, Vec2 topLeft, float size, FontWeight weight, Color color) override;
  void PushClip(const RectF& rect) override;
  void PopClip() override;

  float TextWidth(std::string_view utf8, float size, FontWeight weight) override;
  float DrawnTextSize(float size) override { return static_cast<float>(std::max(1L, std::lround(size))); }

 private:
  struct Texture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };
  SDL_FRect ToSdl(const RectF& rect) const;
  void Blit(const Texture& t, const SDL_Rect* src, const SDL_FRect& dst, Color color);
  Texture PanelTexture(int w, int h, int radius, int stroke);
  Texture PictureTexture(const std::string& name, int w, int h);
  Texture TextTexture(const std::string& text, int pixelSize, FontWeight weight);
  TTF_Font* Font(FontWeight weight) const { return weight == FontWeight::Bold ? bold_ : regular_; }
  bool SetSize(TTF_Font* font, int pixelSize);
  void ApplyClip();
  static void Release(std::map<std::tuple<int, int, int, int>, Texture>& cache);

  SDL_Renderer* renderer_;
  PictureCache* pictureCache_ = nullptr;
  TTF_Font* regular_;
  TTF_Font* bold_;
  SDL_Rect viewport_{0, 0, 0, 0};
  std::vector<RectF> clips_;
  std::map<std::tuple<int, int, int, int>, Texture> panels_;
  std::map<std::tuple<std::string, int, int>, Texture> pictures_;
  std::map<std::tuple<std::string, int, int>, Texture> texts_;
  std::map<std::pair<std::string, int>, float> widths_;
  std::map<TTF_Font*, int> fontSizes_;  // the size each font is set to, 0 while unknown
};

}  // namespace wb
