#pragma once
// A short system message shown over everything near the bottom of the screen for a moment.
#include <string>
#include <vector>

namespace wb {

class Canvas;

class Toast {
 public:
  static constexpr float SHOW_SECONDS = 2.0f;
  static void Show(const std::string& text);
  /// The message on screen now, or empty.
  static const std::string& Current();
  /// The texts shown, oldest first: the newest JOURNAL_KEPT at least (platform/Journal.h).
  static const std::vector<std::string>& History();
  static void Clear();
  static void Advance(float deltaTime);
  static void Draw(Canvas& canvas, float screenWidth, float screenHeight, float uiScale);
};

}  // namespace wb
