#pragma once
// Draws the scene on the page's 2D canvas and measures text with it.
#include <map>
#include <string>

#include "platform/Canvas.h"

namespace wb {

class WebCanvas : public Canvas, public FontMetrics {
 public:
  void SetScreenHeight(float height) { screenHeight_ = height; }

  void FillRect(const RectF& rect, Color color, float cornerRadius) override;
  void StrokeRect(const RectF& rect, Color color, float cornerRadius, float thickness) override;
  void DrawPicture(const std::string& name, const RectF& rect, Color color, const PictureCrop& crop) override;
  void DrawText(std::string_view utf8, Vec2 topLeft, float size, FontWeight weight, Color color) override;
  void PushClip(const RectF& rect) override;
  void PopClip() override;
  float TextWidth(std::string_view utf8, float size, FontWeight weight) override;
  /// Drops the widths measured so far (the font has changed).
  void ForgetMeasures() { widths_.clear(); }

 private:
  float screenHeight_ = 0;
  std::map<std::pair<std::string, int>, float> widths_;
};

}  // namespace wb
