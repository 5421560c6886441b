#pragma once
// A description of what a subtree of the interface shows and offers, for the front ends that
// mirror the screen to assistive technology: the active buttons and texts in the order of the
// hierarchy, each with its rectangle on screen. What is switched off, faded out, shut to
// input or lies off the screen is left out, as a player could not see or use it either.
#include <string>
#include <vector>

#include "platform/Geometry.h"

namespace wb {

class SceneObject;

struct UiItem {
  enum class Kind { Button, Text };
  Kind kind = Kind::Text;
  /// The object's own name ("Settings", "Amount"), for the front end to name icon buttons.
  std::string name;
  /// A text's words without its colour tags; a button's texts beneath it, joined by spaces.
  std::string text;
  /// Screen pixels, origin bottom-left.
  RectF rect;
  /// A button that takes presses now (a greyed-out one is listed, and says so).
  bool enabled = true;
  /// The object itself, for a front end that names an item by what lies around it.
  const SceneObject* object = nullptr;
};

/// The buttons and texts beneath `root` (itself included) that a player can see, against a
/// screen of `screen` pixels. A text inside a button belongs to the button. The subtrees in
/// `skip` are passed over (parts the front end describes in its own way, such as a board).
std::vector<UiItem> WalkUi(const SceneObject& root, Vec2 screen, const std::vector<const SceneObject*>& skip = {});

}  // namespace wb
