#pragma once
// A short system message shown over everything near the bottom of the screen for a moment.
#include <string>
#include <vector>

#include "platform/Geometry.h"

namespace wb {

class Canvas;

class Toast {
 public:
  static constexpr float SHOW_SECONDS = 2.0f;
  static void Show(const std::string& text);
  /// Shows `text` for as long as it is called each frame (a state that lasts, such as a
  /// wait), then lets it fade; it enters the history once.
  static void Keep(const std::string& text);
  /// The message on screen now, or empty.
  static const std::string& Current();
  /// The texts shown, oldest first: the newest JOURNAL_KEPT at least (platform/Journal.h).
  static const std::vector<std::string>& History();
  static void Clear();
  static void Advance(float deltaTime);
  static void Draw(Canvas& canvas, float screenWidth, float screenHeight, float uiScale);
  /// Where the message's box lies (screen pixels, origin bottom-left): a bar across the bottom
  /// BOTTOM_BAND reference units, the strip the screens leave to the banner, so it never
  /// covers a screen's own controls above it (the page counters, the pagers' arrows).
  static RectF Box(const std::string& text, float screenWidth, float uiScale);
  static constexpr float BOTTOM_BAND = 100;
};

}  // namespace wb
