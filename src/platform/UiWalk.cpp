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

// Whether some of `r` shows inside `seen` (the screen, narrowed by every clip above it).
bool Shows(const RectF& r, const RectF& seen) {
  return r.w > 0 && r.h > 0 && r.x < seen.x + seen.w && r.y < seen.y + seen.h && r.x + r.w > seen.x &&
         r.y + r.h > seen.y;
}

void Append(std::string& to, const std::string& words) {
  if (words.empty()) return;
  if (!to.empty()) to += ' ';
  to += words;
}

struct Walk {
  const std::vector<const SceneObject*>& skip;
  std::vector<UiItem> items;

  // `button`: the item of the button this object lies in, if any; `seen`: what of the screen
  // the clips above the object let show (a paged view's neighbouring pages lie outside it).
  void Visit(const SceneObject& object, UiItem* button, bool interactable, RectF seen) {
    if (!object.ActiveSelf() || object.Destroyed()) return;
    for (const SceneObject* passed : skip)
      if (passed == &object) return;
    if (const auto* group = object.GetComponent<InputGroup>()) {
      if (group->Alpha() < VISIBLE_ALPHA) return;
      interactable = interactable && group->Interactable();
    }
    RectF rect = object.Rect().WorldRect();
    if (object.GetComponent<ClipRect>()) seen = seen.Intersect(rect);
    std::size_t own = items.size();
    const auto* pressable = object.GetComponent<Button>();
    if (pressable && !button && Shows(rect, seen)) {
      items.push_back(
          {UiItem::Kind::Button, object.Name(), "", rect, interactable && pressable->Interactable(), &object});
    } else if (const auto* text = object.GetComponent<Text>(); text && text->GetColor().a >= VISIBLE_ALPHA) {
      std::string words = PlainText(*text);
      if (button) Append(button->text, words);
      else if (!words.empty() && Shows(rect, seen))
        items.push_back({UiItem::Kind::Text, object.Name(), words, rect, true, &object});
    }
    // Nothing is added to the list inside a button, so its item stays where it is.
    UiItem* inside = items.size() > own && items[own].kind == UiItem::Kind::Button ? &items[own] : button;
    for (const auto& child : object.Children()) Visit(*child, inside, interactable, seen);
  }
};

}  // namespace

std::vector<UiItem> WalkUi(const SceneObject& root, Vec2 screen, const std::vector<const SceneObject*>& skip) {
  Walk walk{skip, {}};
  walk.Visit(root, nullptr, true, {0, 0, screen.x, screen.y});
  return walk.items;
}

}  // namespace wb
