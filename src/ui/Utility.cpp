#include "ui/Utility.h"

#include "platform/Host.h"
#include "platform/Input.h"
#include "platform/Utf8.h"

namespace wb {

bool Utility::IsContainsInRect(Vec2 screenPos, const UiRect& rect, Vec2& localPos) {
  if (!rect.ScreenToLocal(screenPos, localPos)) return false;
  Vec2 size = rect.Size();
  localPos = localPos + size * 0.5f;
  return localPos.x >= 0 && localPos.x <= size.x && localPos.y >= 0 && localPos.y <= size.y;
}

Vec2 Utility::MousePosition(int index) {
  if (index < 0 || index >= Input::TouchCount()) return {0, 0};
  return Input::TouchPosition(index);
}

std::string Utility::LetterWrapText(Text& text, const std::string& str) {
  const float width = text.Rect().Width();
  std::string result;
  std::string line;
  auto measure = [&](const std::string& s) {
    text.SetText(s);
    return text.PreferredWidth();
  };
  for (char32_t c : DecodeUtf8(str)) {
    std::string withC = line;
    AppendUtf8(withC, c);
    float preferred = measure(withC);
    if (c == '\n') {
      result += withC;
      line.clear();
    } else if (preferred >= width && !line.empty()) {
      result += line;
      result += '\n';
      line.clear();
      AppendUtf8(line, c);
      // The character starts the next line; if it alone fills the area it stays alone there.
      if (measure(line) >= width) {
        result += line;
        result += '\n';
        line.clear();
      }
    } else if (preferred >= width) {
      // A character at least as wide as the area: on a line of its own rather than never placed.
      result += withC;
      result += '\n';
    } else {
      line = std::move(withC);
    }
  }
  result += line;
  text.SetText("");
  return result;
}

int Utility::GetLanguage() {
  std::string language = Device::SystemLanguage();
  if (language.rfind("ko", 0) == 0) return 1;
  if (language.rfind("ja", 0) == 0) return 2;
  return 0;
}

void Utility::SafeKillTween(Tween* tween, bool rewind, bool onCompleted) {
  if (!tween || !tween->IsActive()) return;
  if (rewind) tween->Rewind(true);
  tween->Kill(onCompleted);
}

}  // namespace wb
