#include "platform/DisplayList.h"

#include <algorithm>
#include <cmath>

namespace wb {
namespace {

std::uint32_t Channel8(float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

std::uint32_t Pack(Color c) { return Channel8(c.r) << 24 | Channel8(c.g) << 16 | Channel8(c.b) << 8 | Channel8(c.a); }

bool Invisible(std::uint32_t rgba) { return (rgba & 0xff) == 0; }

RectF Snap(const RectF& r) {
  float x0 = std::round(r.x), y0 = std::round(r.y);
  return {x0, y0, std::round(r.x + r.w) - x0, std::round(r.y + r.h) - y0};
}

// A crop in steps of one pixel of the whole picture as it is shown, so that a fill that moves
// by less than a pixel records as the same command.
float SnapFraction(float f, float pixels) {
  if (pixels < 1) return f;
  return std::round(f * pixels) / pixels;
}

bool IsEmpty(const RectF& r) { return r.w <= 0 || r.h <= 0; }

bool Touches(const RectF& a, const RectF& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

RectF PixelBounds(const RectF& r) {
  float x0 = std::floor(r.x), y0 = std::floor(r.y);
  return {x0, y0, std::ceil(r.x + r.w) - x0, std::ceil(r.y + r.h) - y0};
}

RectF Union(const RectF& a, const RectF& b) {
  if (IsEmpty(a)) return b;
  if (IsEmpty(b)) return a;
  float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

Color DrawCommand::GetColor() const {
  return {((rgba >> 24) & 0xff) / 255.f, ((rgba >> 16) & 0xff) / 255.f, ((rgba >> 8) & 0xff) / 255.f,
          (rgba & 0xff) / 255.f};
}

RectF DrawCommand::Bounds() const {
  switch (kind) {
    case Kind::Fill:
    case Kind::Picture:
    case Kind::PushClip: return rect;
    case Kind::Stroke: {
      float t = std::ceil(thickness);
      return {rect.x - t, rect.y - t, rect.w + 2 * t, rect.h + 2 * t};
    }
    case Kind::Text: {
      // Glyphs may reach a little beyond their advance and their line box.
      float width = Fonts::Metrics().TextWidth(name, radius, weight);
      float lineHeight = Fonts::Metrics().LineHeight(radius);
      float pad = std::ceil(radius * 0.3f) + 1;
      return PixelBounds({rect.x - pad, rect.y - lineHeight - pad, width + 2 * pad, lineHeight + 2 * pad});
    }
    case Kind::PopClip: return {};
  }
  return {};
}

DrawCommand& DisplayList::Next(DrawCommand::Kind kind) {
  if (used_ == commands_.size()) commands_.emplace_back();
  DrawCommand& c = commands_[used_++];
  c.kind = kind;
  c.weight = FontWeight::Regular;
  c.rgba = 0;
  c.rect = {};
  c.radius = c.thickness = 0;
  c.crop = {};
  c.name.clear();  // keeps its storage for the next frame's text
  return c;
}

DrawCommand* DisplayList::NextVisible(DrawCommand::Kind kind, const RectF& rect, Color color) {
  std::uint32_t rgba = Pack(color);
  RectF snapped = Snap(rect);
  if (Invisible(rgba) || IsEmpty(snapped)) return nullptr;
  DrawCommand& c = Next(kind);
  c.rgba = rgba;
  c.rect = snapped;
  return &c;
}

void DisplayList::FillRect(const RectF& rect, Color color, float cornerRadius) {
  if (DrawCommand* c = NextVisible(DrawCommand::Kind::Fill, rect, color)) c->radius = std::round(cornerRadius);
}

void DisplayList::StrokeRect(const RectF& rect, Color color, float cornerRadius, float thickness) {
  DrawCommand* c = NextVisible(DrawCommand::Kind::Stroke, rect, color);
  if (!c) return;
  c->radius = std::round(cornerRadius);
  c->thickness = std::max(1.f, std::round(thickness));
}

void DisplayList::DrawPicture(const std::string& name, const RectF& rect, Color color, const PictureCrop& crop) {
  DrawCommand* c = NextVisible(DrawCommand::Kind::Picture, rect, color);
  if (!c) return;
  c->name = name;
  float wholeW = rect.w / std::max(0.0001f, crop.u1 - crop.u0);
  float wholeH = rect.h / std::max(0.0001f, crop.v1 - crop.v0);
  c->crop = {SnapFraction(crop.u0, std::round(wholeW)), SnapFraction(crop.v0, std::round(wholeH)),
             SnapFraction(crop.u1, std::round(wholeW)), SnapFraction(crop.v1, std::round(wholeH))};
}

void DisplayList::DrawText(std::string_view utf8, Vec2 topLeft, float size, FontWeight weight, Color color) {
  std::uint32_t rgba = Pack(color);
  if (Invisible(rgba) || utf8.empty() || size <= 0) return;
  DrawCommand& c = Next(DrawCommand::Kind::Text);
  c.rgba = rgba;
  c.rect = {std::round(topLeft.x), std::round(topLeft.y), 0, 0};
  c.radius = size;
  c.weight = weight;
  c.name.assign(utf8);
}

void DisplayList::PushClip(const RectF& rect) { Next(DrawCommand::Kind::PushClip).rect = Snap(rect); }

void DisplayList::PopClip() { Next(DrawCommand::Kind::PopClip); }

bool DisplayList::operator==(const DisplayList& other) const {
  return used_ == other.used_ && std::equal(commands_.begin(), commands_.begin() + used_, other.commands_.begin());
}

namespace {
void Draw(const DrawCommand& c, Canvas& canvas) {
  using Kind = DrawCommand::Kind;
  switch (c.kind) {
    case Kind::Fill: canvas.FillRect(c.rect, c.GetColor(), c.radius); break;
    case Kind::Stroke: canvas.StrokeRect(c.rect, c.GetColor(), c.radius, c.thickness); break;
    case Kind::Picture: canvas.DrawPicture(c.name, c.rect, c.GetColor(), c.crop); break;
    case Kind::Text: canvas.DrawText(c.name, {c.rect.x, c.rect.y}, c.radius, c.weight, c.GetColor()); break;
    case Kind::PushClip: canvas.PushClip(c.rect); break;
    case Kind::PopClip: canvas.PopClip(); break;
  }
}
}  // namespace

void DisplayList::Replay(Canvas& canvas) const {
  for (const auto& c : Commands()) Draw(c, canvas);
}

void DisplayList::Replay(Canvas& canvas, const RectF& area) const {
  canvas.PushClip(area);
  for (const auto& c : Commands()) {
    // Clips are always replayed, so that every push meets its pop.
    bool clip = c.kind == DrawCommand::Kind::PushClip || c.kind == DrawCommand::Kind::PopClip;
    if (clip || Touches(c.Bounds(), area)) Draw(c, canvas);
  }
  canvas.PopClip();
}

std::optional<RectF> DisplayList::ChangedArea(const DisplayList& before, const DisplayList& after) {
  auto a = before.Commands();
  auto b = after.Commands();
  RectF changed;
  bool any = false;
  auto add = [&](const DrawCommand& c) {
    any = true;
    changed = Union(changed, c.Bounds());
  };
  if (a.size() == b.size()) {
    // The same number of commands: the ones that stayed put keep their pixels.
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!(a[i] == b[i])) {
        add(a[i]);
        add(b[i]);
      }
  } else {
    // Commands were added or removed: what lies between the common start and the common end
    // changed.
    std::size_t prefix = 0, shorter = std::min(a.size(), b.size());
    while (prefix < shorter && a[prefix] == b[prefix]) ++prefix;
    std::size_t suffix = 0;
    while (suffix < shorter - prefix && a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix]) ++suffix;
    for (std::size_t i = prefix; i < a.size() - suffix; ++i) add(a[i]);
    for (std::size_t i = prefix; i < b.size() - suffix; ++i) add(b[i]);
  }
  // Only unpaired clip ends differing: the commands they enclose are the same, so are the pixels.
  if (!any || IsEmpty(changed)) return std::nullopt;
  return PixelBounds(changed);
}

}  // namespace wb
