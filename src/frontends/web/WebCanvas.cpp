#include "frontends/web/WebCanvas.h"

#include <emscripten.h>

#include "platform/Pictures.h"

// The page's canvas: y grows downwards there, so every call takes the top edge.
// The bodies of EM_JS are JavaScript: the C++ formatter stays out of them.
// clang-format off
EM_JS(void, wb_js_fill, (float x, float y, float w, float h, float r, int cr, int cg, int cb, float a), {
  const ctx = Module.wbContext;
  ctx.fillStyle = "rgba(" + cr + "," + cg + "," + cb + "," + a + ")";
  ctx.beginPath();
  if (r > 0 && ctx.roundRect) ctx.roundRect(x, y, w, h, r); else ctx.rect(x, y, w, h);
  ctx.fill();
});
// clang-format on
// clang-format off
EM_JS(void, wb_js_stroke, (float x, float y, float w, float h, float r, float t, int cr, int cg, int cb, float a), {
  const ctx = Module.wbContext;
  ctx.strokeStyle = "rgba(" + cr + "," + cg + "," + cb + "," + a + ")";
  ctx.lineWidth = t;
  ctx.beginPath();
  if (r > 0 && ctx.roundRect) ctx.roundRect(x + t / 2, y + t / 2, w - t, h - t, r); else ctx.rect(x, y, w, h);
  ctx.stroke();
});
// clang-format on
// clang-format off
EM_JS(void, wb_js_text, (const char* text, float x, float y, float size, int bold, int cr, int cg, int cb, float a), {
  const ctx = Module.wbContext;
  ctx.font = (bold ? "bold " : "") + size + "px WordblocksFont, sans-serif";
  ctx.textBaseline = "middle";
  ctx.fillStyle = "rgba(" + cr + "," + cg + "," + cb + "," + a + ")";
  ctx.fillText(UTF8ToString(text), x, y);
});
// clang-format on
// clang-format off
EM_JS(float, wb_js_measure, (const char* text, float size, int bold), {
  const ctx = Module.wbContext;
  ctx.font = (bold ? "bold " : "") + size + "px WordblocksFont, sans-serif";
  return ctx.measureText(UTF8ToString(text)).width;
});
// clang-format on
// Pictures are decoded once from the bytes built into the game. Vector pictures are drawn
// into a bitmap at the size the whole picture is shown at and kept, as the desktop keeps its
// textures: drawing a vector picture anew each frame costs a phone more than copying it. A
// colour other than white tints the picture as the desktop does: every channel multiplied by
// the colour's, the picture's own alpha kept. Crops show part of the kept bitmap.
// clang-format off
EM_JS(void, wb_js_picture, (const char* name, const char* data, int length, float x, float y, float w, float h,
                            float sx, float sy, float sw, float sh, int cr, int cg, int cb, float a), {
  const store = Module.wbPictures ||
      (Module.wbPictures = {images: new Map(), drawn: new Map(), drawnPixels: 0, loading: new Set()});
  const key = UTF8ToString(name);
  let img = store.images.get(key);
  if (!img) {
    img = new Image();
    const type = key.endsWith(".png") ? "image/png" : "image/svg+xml";
    img.src = URL.createObjectURL(new Blob([HEAPU8.slice(data, data + length)], {type}));
    const loaded = img.decode().catch(() => null).then(() => {
      store.loading.delete(loaded);
      Module.wbWholeRedraw = true;
    });
    store.loading.add(loaded);
    store.images.set(key, img);
  }
  if (!img.complete || !img.naturalWidth || sw <= 0 || sh <= 0) return;
  const ctx = Module.wbContext;
  const tinted = cr !== 255 || cg !== 255 || cb !== 255;
  const vector = !key.endsWith(".png");
  const fullW = Math.max(1, Math.round(w / sw)), fullH = Math.max(1, Math.round(h / sh));
  // Kept bitmaps stay within a budget of pixels; a picture larger than a screen is not kept.
  const KEPT_PIXELS = 24e6, LARGEST_KEPT = 4e6, EXACT_SIZES = 4;
  ctx.globalAlpha = a;
  if ((!vector && !tinted) || fullW * fullH > LARGEST_KEPT) {
    const nw = img.naturalWidth, nh = img.naturalHeight;
    ctx.drawImage(img, sx * nw, sy * nh, sw * nw, sh * nh, x, y, w, h);
    ctx.globalAlpha = 1;
    return;
  }
  // A picture drawn at many sizes (one that grows or shrinks) is kept at a few steps of size
  // instead, each a fourth of an octave above the last, and scaled down from the next step
  // up: rasterising it anew at every frame's size would cost a frame each time.
  const tint = "|" + cr + "," + cg + "," + cb;
  const sizes = store.sizes || (store.sizes = new Map());
  const made = sizes.get(key + tint) || 0;
  let keptW = fullW, keptH = fullH;
  if (made >= EXACT_SIZES && !store.drawn.has(key + "|" + fullW + "x" + fullH + tint)) {
    const side = Math.max(fullW, fullH);
    const scale = Math.pow(2, Math.ceil(Math.log2(side) * 4) / 4) / side;
    keptW = Math.max(1, Math.round(fullW * scale));
    keptH = Math.max(1, Math.round(fullH * scale));
  }
  const drawnKey = key + "|" + keptW + "x" + keptH + tint;
  let bitmap = store.drawn.get(drawnKey);
  if (!bitmap) {
    sizes.set(key + tint, made + 1);
    bitmap = document.createElement("canvas");
    bitmap.width = keptW;
    bitmap.height = keptH;
    const bctx = bitmap.getContext("2d", {willReadFrequently: tinted});
    bctx.drawImage(img, 0, 0, keptW, keptH);
    if (tinted) {
      const pixels = bctx.getImageData(0, 0, keptW, keptH);
      const p = pixels.data;
      for (let i = 0; i < p.length; i += 4) {
        p[i] = Math.round(p[i] * cr / 255);
        p[i + 1] = Math.round(p[i + 1] * cg / 255);
        p[i + 2] = Math.round(p[i + 2] * cb / 255);
      }
      bctx.putImageData(pixels, 0, 0);
    }
    if (store.drawnPixels + keptW * keptH > KEPT_PIXELS) {
      store.drawn.clear();
      store.drawnPixels = 0;
    }
    store.drawn.set(drawnKey, bitmap);
    store.drawnPixels += keptW * keptH;
  }
  ctx.drawImage(bitmap, sx * keptW, sy * keptH, sw * keptW, sh * keptH, x, y, w, h);
  ctx.globalAlpha = 1;
});
// clang-format on
// clang-format off
EM_JS(void, wb_js_clip, (float x, float y, float w, float h), {
  const ctx = Module.wbContext;
  ctx.save();
  ctx.beginPath();
  ctx.rect(x, y, w, h);
  ctx.clip();
});
// clang-format on
// clang-format off
EM_JS(void, wb_js_unclip, (), { Module.wbContext.restore(); });
// clang-format on

namespace wb {
namespace {
int Byte(float v) { return static_cast<int>(v < 0 ? 0 : v > 1 ? 255 : v * 255 + 0.5f); }
}  // namespace

void WebCanvas::FillRect(const RectF& r, Color c, float radius) {
  wb_js_fill(r.x, screenHeight_ - r.y - r.h, r.w, r.h, radius, Byte(c.r), Byte(c.g), Byte(c.b), c.a);
}

void WebCanvas::StrokeRect(const RectF& r, Color c, float radius, float thickness) {
  wb_js_stroke(r.x, screenHeight_ - r.y - r.h, r.w, r.h, radius, thickness, Byte(c.r), Byte(c.g), Byte(c.b), c.a);
}

void WebCanvas::DrawPicture(const std::string& name, const RectF& r, Color c, const PictureCrop& crop) {
  auto resource = Pictures::ResourceName(name);
  auto data = Pictures::Data(name);
  if (!resource || !data) return;
  wb_js_picture(resource->c_str(), data->data(), static_cast<int>(data->size()), r.x, screenHeight_ - r.y - r.h, r.w,
                r.h, crop.u0, 1 - crop.v1, crop.u1 - crop.u0, crop.v1 - crop.v0, Byte(c.r), Byte(c.g), Byte(c.b), c.a);
}

void WebCanvas::DrawText(std::string_view utf8, Vec2 topLeft, float size, FontWeight weight, Color c) {
  std::string text(utf8);
  float middle = screenHeight_ - topLeft.y + LineHeight(size) / 2;
  wb_js_text(text.c_str(), topLeft.x, middle, size, weight == FontWeight::Bold, Byte(c.r), Byte(c.g), Byte(c.b), c.a);
}

void WebCanvas::PushClip(const RectF& r) { wb_js_clip(r.x, screenHeight_ - r.y - r.h, r.w, r.h); }
void WebCanvas::PopClip() { wb_js_unclip(); }

float WebCanvas::TextWidth(std::string_view utf8, float size, FontWeight weight) {
  constexpr float MEASURE_SIZE = 64;
  auto key = std::make_pair(std::string(utf8), static_cast<int>(weight));
  auto it = widths_.find(key);
  if (it == widths_.end())
    it = widths_.emplace(key, wb_js_measure(key.first.c_str(), MEASURE_SIZE, weight == FontWeight::Bold)).first;
  return it->second * size / MEASURE_SIZE;
}

}  // namespace wb
