#include "scene/Build.h"

namespace wb::build {

SceneObject& Node(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
  SceneObject& o = parent.AddChild(name);
  o.Rect().Place(anchor, position, size, anchor);
  return o;
}

SceneObject& Centered(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
  SceneObject& o = parent.AddChild(name);
  o.Rect().Place(anchor, position, size, {0.5f, 0.5f});
  return o;
}

SceneObject& Fill(SceneObject& parent, const std::string& name) {
  SceneObject& o = parent.AddChild(name);
  o.Rect().Stretch();
  return o;
}

Image& Panel(SceneObject& object, Color color, float cornerRadius) {
  Image& image = object.AddComponent<Image>();
  image.SetColor(color);
  image.SetCornerRadius(cornerRadius);
  return image;
}

Text& Label(SceneObject& object, const std::string& text, float size, Color color, TextAlign align,
            FontWeight weight) {
  Text& label = object.AddComponent<Text>();
  label.SetText(text);
  label.SetFontSize(size);
  label.SetColor(color);
  label.SetAlign(align);
  label.SetWeight(weight);
  return label;
}

Button& TextButton(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                   const std::string& text, Color color, Color textColor) {
  SceneObject& o = Node(parent, name, anchor, position, size);
  Panel(o, color, size.y / 2);
  Button& button = o.AddComponent<Button>();
  Label(Fill(o, "Label"), text, size.y * 0.42f, textColor, TextAlign::MiddleCenter, FontWeight::Bold);
  return button;
}

}  // namespace wb::build
