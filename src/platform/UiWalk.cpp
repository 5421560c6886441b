#include "platform/UiWalk.h"

#include "platform/Button.h"
#include "platform/InputGroup.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

namespace wb {
namespace {

// Below this alpha a group is fading out or gone: nothing in it is offered.
constexpr float VISIBLE_ALPHA = 0.05f;

std::string PlainText(const Text& text) {
  std::string plain;
  for (const Text::Line& line : text.Layout(text.FontSize(), 0)) {
    if (!plain.empty()) plain += ' ';
    for (const Text::Run& run : line.runs) plain += run.text;
  }
  return plain;
}

bool OnScreen(const RectF& r, Vec2 screen) {
  return r.w > 0 && r.h > 0 && r.x < screen.x && r.y < screen.y && r.x + r.w > 0 && r.y + r.h > 0;
}

void Append(std::string& to, const std::string& words) {
  if (words.empty()) return;
  if (!to.empty()) to += ' ';
  to += words;
}

struct Walk {
  Vec2 screen;
  const std::vector<const SceneObject*>& skip;
  std::vector<UiItem> items;

  // `button`: the item of the button this object lies in, if any.
  void Visit(const SceneObject& object, UiItem* button, bool interactable) {
    if (!object.ActiveSelf() || object.Destroyed()) return;
    for (const SceneObject* passed : skip)
      if (passed == &object) return;
    if (const auto* group = object.GetComponent<InputGroup>()) {
      if (group->Alpha() < VISIBLE_ALPHA) return;
      interactable = interactable && group->Interactable();
    }
    RectF rect = object.Rect().WorldRect();
    std::size_t own = items.size();
    const auto* pressable = object.GetComponent<Button>();
    if (pressable && !button && OnScreen(rect, screen)) {
      items.push_back(
          {UiItem::Kind::Button, object.Name(), "", rect, interactable && pressable->Interactable(), &object});
    } else if (const auto* text = object.GetComponent<Text>(); text && text->GetColor().a >= VISIBLE_ALPHA) {
      std::string words = PlainText(*text);
      if (button) Append(button->text, words);
      else if (!words.empty() && OnScreen(rect, screen))
        items.push_back({UiItem::Kind::Text, object.Name(), words, rect, true, &object});
    }
    // Nothing is added to the list inside a button, so its item stays where it is.
    UiItem* inside = items.size() > own && items[own].kind == UiItem::Kind::Button ? &items[own] : button;
    for (const auto& child : object.Children()) Visit(*child, inside, interactable);
  }
};

}  // namespace

std::vector<UiItem> WalkUi(const SceneObject& root, Vec2 screen, const std::vector<const SceneObject*>& skip) {
  Walk walk{screen, skip, {}};
  walk.Visit(root, nullptr, true);
  return walk.items;
}

}  // namespace wb
