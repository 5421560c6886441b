#pragma once
// Small builders for the scene set-up: a named object with a rectangle, a panel, a label, a
// button. They keep the screen descriptions short and readable.
#include <string>

#include "platform/Button.h"
#include "platform/Graphic.h"
#include "platform/Layout.h"
#include "platform/SceneObject.h"
#include "platform/ScrollView.h"
#include "platform/Text.h"

namespace wb::build {

/// A child anchored at `anchor` (0..1 of the parent) with its pivot there too.
SceneObject& Node(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size);
/// A child whose centre sits at `position` from the anchor point (its pivot is its centre).
SceneObject& Centered(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size);
/// A child covering the whole parent.
SceneObject& Fill(SceneObject& parent, const std::string& name);
Image& Panel(SceneObject& object, Color color, float cornerRadius = 0);
Text& Label(SceneObject& object, const std::string& text, float size, Color color,
            TextAlign align = TextAlign::MiddleCenter, FontWeight weight = FontWeight::Regular);
/// A picture that takes no presses.
Image& Picture(SceneObject& object, const std::string& picture, bool preserveAspect = true);
/// A square white button with an icon in it; the icon object is named "Icon".
Button& IconButton(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, const std::string& picture,
                   float size = 84);
/// The coin balance with a plus badge: tapping it opens the coin popup. The balance's text
/// object is named "Amount".
Button& CoinButton(SceneObject& parent, Vec2 anchor, Vec2 position);
/// A list that scrolls up and down inside `view` (which it clips): its rows go into the
/// returned stack's object ("Content"), top to bottom.
struct ScrollingList {
  ScrollView& scroll;
  VerticalStack& rows;
};
ScrollingList VerticalScrollingList(SceneObject& view);
/// A rounded button with a centred label; the label object is named "Label".
Button& TextButton(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                   const std::string& text, Color color, Color textColor);

}  // namespace wb::build
