#pragma once
// What a front end draws with, and how it measures text. Rectangles are in screen pixels,
// origin bottom-left, y up; a front end flips them for its own surface.
#include <string>
#include <string_view>

#include "platform/Geometry.h"

namespace wb {

enum class FontWeight { Regular, Bold };

/// The part of a picture to show, as fractions of its width and height (0..1, y up).
struct PictureCrop {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  constexpr bool operator==(const PictureCrop&) const = default;
};

class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  /// Width in pixels of UTF-8 text set at `size` pixels.
  virtual float TextWidth(std::string_view utf8, float size, FontWeight weight) = 0;
  /// Distance between two baselines at `size` pixels.
  virtual float LineHeight(float size) { return size * 1.25f; }
  /// The size text asked for at `size` pixels is really drawn at (a front end may round it).
  virtual float DrawnTextSize(float size) { return size; }
};

/// Metrics without a font: full-width Hangul and CJK, narrower Latin. Used headless.
class ApproximateFontMetrics : public FontMetrics {
 public:
  float TextWidth(std::string_view utf8, float size, FontWeight weight) override;
};

class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void FillRect(const RectF& rect, Color color, float cornerRadius) = 0;
  /// A rounded outline of the given thickness.
  virtual void StrokeRect(const RectF& rect, Color color, float cornerRadius, float thickness) = 0;
  virtual void DrawPicture(const std::string& name, const RectF& rect, Color color, const PictureCrop& crop) = 0;
  /// One run of text on one line; `topLeft` is the top-left corner of its line box.
  virtual void DrawText(std::string_view utf8, Vec2 topLeft, float size, FontWeight weight, Color color) = 0;
  virtual void PushClip(const RectF& rect) = 0;
  virtual void PopClip() = 0;
};

/// The metrics every Text measures with; the front end installs its own at start-up.
class Fonts {
 public:
  static void Install(FontMetrics* metrics);
  static FontMetrics& Metrics();
  /// The installed metrics measure differently from now on (more of a font has arrived):
  /// every text is laid out again.
  static void Changed();
  /// Counts the changes of the metrics; a layout made under another count is stale.
  static unsigned Edition();
};

}  // namespace wb
