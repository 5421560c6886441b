#pragma once
// Small static helpers of the interface: hit-testing a screen point in a rectangle, touch
// positions, letter-by-letter line breaking of clues, the player's language, stopping tweens.
#include <string>

#include "platform/Geometry.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "platform/UiRect.h"

namespace wb {

class Utility {
 public:
  /// Whether the screen point lies in the rectangle, edges included; `localPos` is the point
  /// measured from the rectangle's lower-left corner (for a centred pivot).
  static bool IsContainsInRect(Vec2 screenPos, const UiRect& rect, Vec2& localPos);
  /// Screen position of touch number `index`, or (0, 0) when fewer touches are down.
  static Vec2 MousePosition(int index);
  /// `str` with line breaks inserted before the character that would make a line reach the
  /// width of `text`. A character wider than the whole area goes on a line of its own.
  static std::string LetterWrapText(Text& text, const std::string& str);
  /// The same, breaking between words: a line ends before the word that would make it reach
  /// the width, and only a word wider than the whole area is broken by letters.
  static std::string WordWrapText(Text& text, const std::string& str);
  /// 1 Korean, 2 Japanese, 0 anything else.
  static int GetLanguage();
  static void SafeKillTween(Tween* tween, bool rewind, bool onCompleted);
};

}  // namespace wb
