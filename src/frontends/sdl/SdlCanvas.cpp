#include "frontends/sdl/SdlCanvas.h"

#include <algorithm>
#include <cmath>

#include <SDL_image.h>

#include "platform/Log.h"
#include "platform/Pictures.h"

namespace wb {
namespace {
// Text widths are measured once at this size and scaled, so measuring never depends on
// the pixel size a text happens to be drawn at.
constexpr int MEASURE_SIZE = 64;
constexpr size_t TEXT_CACHE_LIMIT = 600;
constexpr size_t PICTURE_CACHE_LIMIT = 300;

Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

SDL_Texture* TextureFromSvg(SDL_Renderer* renderer, std::string_view svg, int w, int h, PictureCache* cache) {
  SDL_Surface* surface = cache ? cache->Find(svg, w, h) : nullptr;
  if (!surface) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    surface = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (surface && cache) cache->Keep(svg, w, h, *surface);
  }
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  SDL_FreeSurface(surface);
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}
}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, TTF_Font* regular, TTF_Font* bold)
    : renderer_(renderer), regular_(regular), bold_(bold) {}

SdlCanvas::~SdlCanvas() {
  Release(panels_);
  for (auto& [k, t] : pictures_) SDL_DestroyTexture(t.texture);
  for (auto& [k, t] : texts_) SDL_DestroyTexture(t.texture);
}

void SdlCanvas::Release(std::map<std::tuple<int, int, int, int>, Texture>& cache) {
  for (auto& [k, t] : cache) SDL_DestroyTexture(t.texture);
  cache.clear();
}

SDL_FRect SdlCanvas::ToSdl(const RectF& r) const {
  return {viewport_.x + r.x, viewport_.y + (viewport_.h - (r.y + r.h)), r.w, r.h};
}

void SdlCanvas::Blit(const Texture& t, const SDL_Rect* src, const SDL_FRect& dst, Color color) {
  if (!t.texture) return;
  SDL_SetTextureColorMod(t.texture, Channel(color.r), Channel(color.g), Channel(color.b));
  SDL_SetTextureAlphaMod(t.texture, Channel(color.a));
  SDL_RenderCopyF(renderer_, t.texture, src, &dst);
}

namespace {
// How much of the pixel whose centre is (px, py) a rounded rectangle covers: the rectangle
// [0, w] x [0, h] with corner radius r, filled, or with stroke > 0 an outline of that width
// along its inside edge. One pixel of smoothing at the edges.
float PanelCoverage(float px, float py, float w, float h, float r, float stroke) {
  auto distanceOutside = [](float px, float py, float w, float h, float r) {
    float qx = std::fabs(px - w / 2) - w / 2 + r, qy = std::fabs(py - h / 2) - h / 2 + r;
    float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
    return outside + std::min(std::max(qx, qy), 0.f) - r;
  };
  float d = distanceOutside(px, py, w, h, r);
  float cover = std::clamp(0.5f - d, 0.f, 1.f);
  if (stroke <= 0) return cover;
  // Take away the inside: the same shape shrunk by the stroke.
  float inner = distanceOutside(px - stroke, py - stroke, w - 2 * stroke, h - 2 * stroke, std::max(0.f, r - stroke));
  return std::min(cover, std::clamp(0.5f + inner, 0.f, 1.f));
}
}  // namespace

SdlCanvas::Texture SdlCanvas::PanelTexture(int w, int h, int radius, int stroke) {
  auto key = std::make_tuple(w, h, radius, stroke);
  if (auto it = panels_.find(key); it != panels_.end()) return it->second;
  if (panels_.size() > PICTURE_CACHE_LIMIT) Release(panels_);
  // White with the coverage as alpha, tinted when drawn. Drawn here rather than through the SVG
  // rasteriser: panels come in many sizes and this is many times cheaper.
  Texture t{nullptr, w, h};
  if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
    // Only the corners are curved; elsewhere a pixel is in or out (the sizes are whole pixels),
    // so the straight runs are filled whole.
    constexpr Uint32 IN = 0xffffffffu, OUT = 0x00ffffffu;
    const int corner = std::min(std::max(radius, stroke) + 1, std::min(w, h) / 2 + 1);
    for (int y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                            static_cast<std::ptrdiff_t>(y) * surface->pitch);
      const bool cornerRow = y < corner || y >= h - corner;
      const bool strokeRow = y < stroke || y >= h - stroke;
      if (stroke <= 0 || strokeRow) {
        std::fill(row, row + w, IN);
      } else {
        std::fill(row, row + w, OUT);
        std::fill(row, row + std::min(stroke, w), IN);
        std::fill(row + std::max(0, w - stroke), row + w, IN);
      }
      if (!cornerRow) continue;
      auto shade = [&](int x) {
        float cover = PanelCoverage(x + 0.5f, y + 0.5f, static_cast<float>(w), static_cast<float>(h),
                                    static_cast<float>(radius), static_cast<float>(stroke));
        row[x] = static_cast<Uint32>(cover * 255.f + 0.5f) << 24 | 0xffffffu;
      };
      for (int x = 0; x < std::min(corner, w); ++x) shade(x);
      for (int x = std::max(corner, w - corner); x < w; ++x) shade(x);
    }
    t.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
  }
  panels_[key] = t;
  return t;
}

void SdlCanvas::FillRect(const RectF& rect, Color color, float cornerRadius) {
  SDL_FRect dst = ToSdl(rect);
  if (cornerRadius < 0.5f) {
    // An opaque fill replaces what lies below: the software renderer then fills memory
    // instead of blending every pixel (whole-screen backgrounds cost a tenth as much).
    SDL_SetRenderDrawBlendMode(renderer_, Channel(color.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    SDL_RenderFillRectF(renderer_, &dst);
    return;
  }
  int w = std::max(1, static_cast<int>(std::lround(rect.w))), h = std::max(1, static_cast<int>(std::lround(rect.h)));
  int r = std::min(static_cast<int>(std::lround(cornerRadius)), std::min(w, h) / 2);
  Blit(PanelTexture(w, h, r, 0), nullptr, dst, color);
}

void SdlCanvas::StrokeRect(const RectF& rect, Color color, float cornerRadius, float thickness) {
  int w = std::max(1, static_cast<int>(std::lround(rect.w))), h = std::max(1, static_cast<int>(std::lround(rect.h)));
  int r = std::min(static_cast<int>(std::lround(cornerRadius)), std::min(w, h) / 2);
  int t = std::max(1, static_cast<int>(std::lround(thickness)));
  Blit(PanelTexture(w, h, r, t), nullptr, ToSdl(rect), color);
}

SdlCanvas::Texture SdlCanvas::PictureTexture(const std::string& name, int w, int h) {
  auto resource = Pictures::ResourceName(name);
  bool svg = resource && resource->ends_with(".svg");
  // PNGs are size independent; SVGs are rasterised at the size shown.
  auto key = std::make_tuple(name, svg ? w : 0, svg ? h : 0);
  if (auto it = pictures_.find(key); it != pictures_.end()) return it->second;
  if (pictures_.size() > PICTURE_CACHE_LIMIT) {
    for (auto& [k, t] : pictures_) SDL_DestroyTexture(t.texture);
    pictures_.clear();
  }
  Texture t;
  if (auto data = Pictures::Data(name)) {
    if (svg) {
      t.texture = TextureFromSvg(renderer_, *data, w, h, pictureCache_);
    } else {
      SDL_RWops* rw = SDL_RWFromConstMem(data->data(), static_cast<int>(data->size()));
      SDL_Surface* surface = IMG_Load_RW(rw, 1);
      if (surface) {
        t.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
      }
    }
  }
  if (t.texture) {
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_QueryTexture(t.texture, nullptr, nullptr, &t.w, &t.h);
  } else {
    Log::Warning("picture \"" + name + "\" could not be drawn");
  }
  pictures_[key] = t;
  return t;
}

void SdlCanvas::DrawPicture(const std::string& name, const RectF& rect, Color color, const PictureCrop& crop) {
  // The crop shrank `rect` already; the texture is made at the size of the whole picture.
  float fullW = rect.w / std::max(0.0001f, crop.u1 - crop.u0);
  float fullH = rect.h / std::max(0.0001f, crop.v1 - crop.v0);
  int w = std::max(1, static_cast<int>(std::lround(fullW))), h = std::max(1, static_cast<int>(std::lround(fullH)));
  Texture t = PictureTexture(name, w, h);
  if (!t.texture) return;
  SDL_Rect src{static_cast<int>(t.w * crop.u0), static_cast<int>(t.h * (1 - crop.v1)),
               static_cast<int>(t.w * (crop.u1 - crop.u0)), static_cast<int>(t.h * (crop.v1 - crop.v0))};
  Blit(t, &src, ToSdl(rect), color);
}

SdlCanvas::Texture SdlCanvas::TextTexture(const std::string& text, int pixelSize, FontWeight weight) {
  auto key = std::make_tuple(text, pixelSize, static_cast<int>(weight));
  if (auto it = texts_.find(key); it != texts_.end()) return it->second;
  if (texts_.size() > TEXT_CACHE_LIMIT) {
    for (auto& [k, t] : texts_) SDL_DestroyTexture(t.texture);
    texts_.clear();
  }
  Texture t;
  TTF_Font* font = Font(weight);
  if (font && SetSize(font, pixelSize)) {
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface) {
      t.texture = SDL_CreateTextureFromSurface(renderer_, surface);
      t.w = surface->w;
      t.h = surface->h;
      SDL_FreeSurface(surface);
      SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    }
  }
  texts_[key] = t;
  return t;
}

void SdlCanvas::DrawText(std::string_view utf8, Vec2 topLeft, float size, FontWeight weight, Color color) {
  if (utf8.empty()) return;
  int pixelSize = std::max(1, static_cast<int>(std::lround(size)));
  Texture t = TextTexture(std::string(utf8), pixelSize, weight);
  if (!t.texture) return;
  float lineHeight = LineHeight(size);
  float y = topLeft.y - (lineHeight - t.h) / 2;  // centre the glyph box in the line box
  SDL_FRect dst{viewport_.x + topLeft.x, viewport_.y + (viewport_.h - y), static_cast<float>(t.w),
                static_cast<float>(t.h)};
  Blit(t, nullptr, dst, color);
}

bool SdlCanvas::SetSize(TTF_Font* font, int pixelSize) {
  // SDL_ttf forgets every glyph it has rendered when a font is set to a size, even its own:
  // setting only a new size keeps the glyphs of a run of texts at one size.
  int& current = fontSizes_[font];
  if (current == pixelSize) return true;
  if (TTF_SetFontSize(font, pixelSize) != 0) return false;
  current = pixelSize;
  return true;
}

float SdlCanvas::TextWidth(std::string_view utf8, float size, FontWeight weight) {
  if (utf8.empty()) return 0;
  auto key = std::make_pair(std::string(utf8), static_cast<int>(weight));
  auto it = widths_.find(key);
  if (it == widths_.end()) {
    int w = 0, h = 0;
    TTF_Font* font = Font(weight);
    if (widths_.size() > 20000) widths_.clear();
    if (font && SetSize(font, MEASURE_SIZE)) TTF_SizeUTF8(font, key.first.c_str(), &w, &h);
    it = widths_.emplace(key, static_cast<float>(w)).first;
  }
  return it->second * size / MEASURE_SIZE;
}

void SdlCanvas::ApplyClip() {
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_, &viewport_);
    return;
  }
  SDL_FRect f = ToSdl(clips_.back());
  SDL_Rect r{static_cast<int>(std::floor(f.x)), static_cast<int>(std::floor(f.y)), static_cast<int>(std::ceil(f.w)),
             static_cast<int>(std::ceil(f.h))};
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlCanvas::PushClip(const RectF& rect) {
  clips_.push_back(clips_.empty() ? rect : clips_.back().Intersect(rect));
  ApplyClip();
}

void SdlCanvas::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
  ApplyClip();
}

}  // namespace wb
