#include "ui/Utility.h"

#include <vector>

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
  for (char32_t c : DecodeUtf8(str)) {
    std::string candidate = line;
    AppendUtf8(candidate, c);
    if (c == '\n') {
      result += candidate;
      line.clear();
      continue;
    }
    text.SetText(candidate);
    if (!line.empty() && text.PreferredWidth() >= width) {
      // Break before the character that makes the line reach the full width.
      result += line;
      result += '\n';
      line.clear();
      AppendUtf8(line, c);
    } else {
      // A character that alone reaches the width stays, alone, on its line: the next one
      // breaks before it. Measuring it again could never place it.
      line = std::move(candidate);
    }
  }
  result += line;
  text.SetText("");
  return result;
}

namespace {
std::vector<std::string> Split(const std::string& s, char by) {
  std::vector<std::string> parts{""};
  for (char c : s) {
    if (c == by) parts.emplace_back();
    else parts.back() += c;
  }
  return parts;
}
}  // namespace

std::string Utility::WordWrapText(Text& text, const std::string& str) {
  const float width = text.Rect().Width();
  auto fits = [&](const std::string& line) {
    text.SetText(line);
    return text.PreferredWidth() < width;
  };
  std::string result;
  bool firstParagraph = true;
  for (const std::string& paragraph : Split(str, '\n')) {
    if (!firstParagraph) result += '\n';
    firstParagraph = false;
    std::string line;
    for (const std::string& word : Split(paragraph, ' ')) {
      const std::string candidate = line.empty() ? word : line + " " + word;
      if (line.empty() ? true : fits(candidate)) {
        if (!line.empty() || fits(word)) {
          line = candidate;
          continue;
        }
      } else {
        result += line + '\n';
        line.clear();
        if (fits(word)) {
          line = word;
          continue;
        }
      }
      // A word wider than the area: by letters, its last part starting the line that follows.
      const std::string broken = LetterWrapText(text, word);
      const std::size_t last = broken.rfind('\n');
      if (last == std::string::npos) {
        line = broken;
      } else {
        result += broken.substr(0, last + 1);
        line = broken.substr(last + 1);
      }
    }
    result += line;
  }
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
