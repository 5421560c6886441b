#pragma once
// A popup's frame: the dimming backdrop (it takes every press, so nothing below is touched)
// and the panel that grows open, with its title and a close button in its corner.
#include <string>

#include "scene/Build.h"
#include "scene/Theme.h"

namespace wb::build {

struct PopupParts {
  SceneObject* root = nullptr;
  SceneObject* panel = nullptr;
  Text* title = nullptr;
  Button* close = nullptr;  // only when asked for
};

template <class P>
P& PopupFrame(SceneObject& layer, const std::string& name, Vec2 panelSize, const std::string& title, bool closeButton,
              PopupParts& parts) {
  SceneObject& root = Fill(layer, name);
  P& popup = root.AddComponent<P>();
  Image& backdrop = Panel(Fill(root, "Backdrop"), theme::BACKDROP);
  SceneObject& panel = Centered(root, "Panel", {0.5f, 0.5f}, {0, 0}, panelSize);
  Panel(panel, theme::PANEL, 36);
  parts.root = &root;
  parts.panel = &panel;
  parts.title = &Label(Node(panel, "Title", {0.5f, 1}, {0, -36}, {panelSize.x - 160, 64}), title, 44, theme::INK,
                       TextAlign::MiddleCenter, FontWeight::Bold);
  if (closeButton) parts.close = &IconButton(panel, "Close", {1, 1}, {-58, -58}, "Icons/close", 76);
  popup.SetFrame(&backdrop, &panel.Rect());
  return popup;
}

}  // namespace wb::build
