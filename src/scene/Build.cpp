#include "scene/Build.h"

#include "platform/InputGroup.h"
#include "scene/Theme.h"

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

ScrollingList VerticalScrollingList(SceneObject& view) {
  view.AddComponent<ClipRect>();
  ScrollView& scroll = view.AddComponent<ScrollView>();
  scroll.SetHorizontal(false);
  scroll.SetVertical(true);
  SceneObject& content = view.AddChild("Content");
  content.Rect().anchorMin = {0, 1};
  content.Rect().anchorMax = {1, 1};
  content.Rect().pivot = {0.5f, 1};
  content.Rect().sizeDelta = {0, 0};
  VerticalStack& rows = content.AddComponent<VerticalStack>();
  scroll.SetContent(&content.Rect());
  return {scroll, rows};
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

Text& Label(SceneObject& object, const std::string& text, float size, Color color, TextAlign align, FontWeight weight) {
  Text& label = object.AddComponent<Text>();
  label.SetText(text);
  label.SetFontSize(size);
  label.SetColor(color);
  label.SetAlign(align);
  label.SetWeight(weight);
  return label;
}

Image& Picture(SceneObject& object, const std::string& picture, bool preserveAspect) {
  Image& image = object.AddComponent<Image>();
  image.SetPicture(picture);
  image.SetPreserveAspect(preserveAspect);
  image.SetTakesHits(false);
  return image;
}

Button& IconButton(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, const std::string& picture,
                   float size) {
  SceneObject& o = Centered(parent, name, anchor, position, {size, size});
  Panel(o, theme::PANEL, size * 0.29f);
  Button& button = o.AddComponent<Button>();
  Picture(Centered(o, "Icon", {0.5f, 0.5f}, {0, 0}, {size * 0.62f, size * 0.62f}), picture);
  return button;
}

Button& CoinButton(SceneObject& parent, Vec2 anchor, Vec2 position) {
  SceneObject& coins = Centered(parent, "Coins", anchor, position, {230, 72});
  Panel(coins, theme::PANEL, 36);
  Button& button = coins.AddComponent<Button>();
  Picture(Centered(coins, "Icon", {0, 0.5f}, {40, 0}, {52, 52}), "Icons/coin");
  Label(Centered(coins, "Amount", {0.5f, 0.5f}, {8, 0}, {110, 60}), "0", 34, theme::INK, TextAlign::MiddleCenter,
        FontWeight::Bold);
  SceneObject& plus = Centered(coins, "Plus", {1, 0.5f}, {-34, 0}, {44, 44});
  Panel(plus, theme::ACCENT, 22).SetTakesHits(false);
  Label(Fill(plus, "Label"), "+", 36, Color::White(), TextAlign::MiddleCenter, FontWeight::Bold);
  return button;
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
