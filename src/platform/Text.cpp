#include "platform/Text.h"

#include <algorithm>

#include "platform/SceneObject.h"
#include "platform/Utf8.h"

namespace wb {

void Text::SetText(std::string text) { text_ = std::move(text); }

namespace {
struct Glyph {
  char32_t c;
  Color color;
};

// Splits the text into characters with their colours, reading the colour tags.
std::vector<Glyph> Parse(const std::string& text, Color base, bool rich) {
  std::vector<Glyph> glyphs;
  std::vector<Color> stack{base};
  size_t i = 0;
  while (i < text.size()) {
    if (rich && text[i] == '<') {
      if (text.compare(i, 7, "<color=") == 0) {
        size_t close = text.find('>', i);
        Color c;
        if (close != std::string::npos && Color::Parse(text.substr(i + 7, close - i - 7), c)) {
          c.a *= base.a;
          stack.push_back(c);
          i = close + 1;
          continue;
        }
      } else if (text.compare(i, 8, "</color>") == 0) {
        if (stack.size() > 1) stack.pop_back();
        i += 8;
        continue;
      }
    }
    size_t next = i + 1;
    while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
    for (char32_t c : DecodeUtf8(std::string_view(text).substr(i, next - i))) glyphs.push_back({c, stack.back()});
    i = next;
  }
  return glyphs;
}
}  // namespace

std::vector<Text::Line> Text::Layout(float fontSize, float wrapWidth) const {
  auto& metrics = Fonts::Metrics();
  auto glyphs = Parse(text_, GetColor(), richText_);
  std::vector<Line> lines;
  std::vector<Glyph> current;

  auto widthOf = [&](const std::vector<Glyph>& gs, size_t from, size_t to) {
    std::u32string s;
    for (size_t k = from; k < to; ++k) s.push_back(gs[k].c);
    return metrics.TextWidth(EncodeUtf8(s), fontSize, weight_);
  };
  auto emit = [&](const std::vector<Glyph>& gs, size_t from, size_t to) {
    Line line;
    for (size_t k = from; k < to; ++k) {
      if (line.runs.empty() || !(line.runs.back().color == gs[k].color)) line.runs.push_back({"", gs[k].color});
      AppendUtf8(line.runs.back().text, gs[k].c);
    }
    line.width = widthOf(gs, from, to);
    lines.push_back(std::move(line));
  };
  auto flushParagraph = [&] {
    size_t start = 0;
    if (wrapWidth <= 0) {
      emit(current, 0, current.size());
      return;
    }
    while (true) {
      // The most characters from `start` that fit: a line grows wider with every character, so
      // a halving search finds it with a few measures instead of one per character.
      size_t fits = start, tooMany = current.size() + 1;
      while (tooMany - fits > 1) {
        size_t middle = fits + (tooMany - fits) / 2;
        if (widthOf(current, start, middle) <= wrapWidth) fits = middle;
        else tooMany = middle;
      }
      size_t end = fits;
      size_t lastSpace = std::string::npos;
      for (size_t k = start; k < end; ++k)
        if (current[k].c == ' ') lastSpace = k;
      if (end >= current.size()) {
        emit(current, start, current.size());
        return;
      }
      if (end == start) end = start + 1;  // a single character wider than the line
      else if (lastSpace != std::string::npos && lastSpace > start) end = lastSpace + 1;
      size_t trimmed = end;
      while (trimmed > start && current[trimmed - 1].c == ' ') --trimmed;
      emit(current, start, trimmed);
      start = end;
    }
  };
  for (auto& g : glyphs) {
    if (g.c == '\n') {
      flushParagraph();
      current.clear();
    } else {
      current.push_back(g);
    }
  }
  flushParagraph();
  return lines;
}

float Text::PreferredWidth() const {
  float widest = 0;
  for (auto& line : Layout(fontSize_, 0)) widest = std::max(widest, line.width);
  return widest;
}

float Text::PreferredHeight() const {
  auto lines = Layout(fontSize_, wrap_ ? Rect().Width() : 0);
  return static_cast<float>(lines.size()) * Fonts::Metrics().LineHeight(fontSize_) * lineSpacing_;
}

Text::LayoutKey Text::KeyFor(float fontSize, float wrapWidth) const {
  LayoutKey key;
  key.fontSize = fontSize;
  key.wrapWidth = wrapWidth;
  key.lineSpacing = lineSpacing_;
  key.minFontSize = minFontSize_;
  key.color = GetColor();
  key.weight = weight_;
  key.rich = richText_;
  key.shrink = shrinkToFit_;
  key.metrics = &Fonts::Metrics();
  key.metricsEdition = Fonts::Edition();
  return key;
}

const std::vector<Text::Line>& Text::DrawnLayout(float fontSize, float wrapWidth) const {
  LayoutKey key = KeyFor(fontSize, wrapWidth);
  if (!drawnValid_ || !(key == drawnKey_) || drawnText_ != text_) {
    drawnLines_ = Layout(fontSize, wrapWidth);
    drawnKey_ = key;
    drawnText_ = text_;
    drawnValid_ = true;
  }
  return drawnLines_;
}

float Text::EffectiveFontSize() const {
  if (heightShare_ > 0) return Rect().Height() * heightShare_;
  if (!shrinkToFit_) return fontSize_;
  Vec2 box = Rect().Size();
  LayoutKey key = KeyFor(fontSize_, wrap_ ? box.x : 0);
  key.box = box;
  if (fitValid_ && key == fitKey_ && fitText_ == text_) return fittedSize_;
  float fitted = minFontSize_;
  float lineHeight = Fonts::Metrics().LineHeight(1);
  for (float size = fontSize_; size > minFontSize_; size -= 1) {
    auto lines = Layout(size, wrap_ ? box.x : 0);
    float widest = 0;
    for (auto& l : lines) widest = std::max(widest, l.width);
    if (widest <= box.x && lines.size() * lineHeight * size * lineSpacing_ <= box.y) {
      fitted = size;
      break;
    }
  }
  fitKey_ = key;
  fitText_ = text_;
  fittedSize_ = fitted;
  fitValid_ = true;
  return fitted;
}

void Text::Draw(Canvas& canvas, float alpha) {
  if (text_.empty() || GetColor().a * alpha <= 0) return;
  float size = EffectiveFontSize();
  Vec2 scale = Rect().WorldScale();
  RectF box = Rect().WorldRect();
  const auto& lines = DrawnLayout(size, wrap_ ? Rect().Width() : 0);
  float pixelSize = size * scale.y;
  float lineHeight = Fonts::Metrics().LineHeight(size) * lineSpacing_ * scale.y;
  float blockHeight = lineHeight * lines.size();
  int column = static_cast<int>(align_) % 3;
  int row = static_cast<int>(align_) / 3;
  float top = row == 0 ? box.y + box.h : row == 1 ? box.y + (box.h + blockHeight) / 2 : box.y + blockHeight;
  for (auto& line : lines) {
    float width = line.width * scale.x;
    float x = column == 0 ? box.x : column == 1 ? box.x + (box.w - width) / 2 : box.x + box.w - width;
    for (auto& run : line.runs) {
      Color c = run.color;
      c = {c.r * Tint(), c.g * Tint(), c.b * Tint(), c.a * alpha};
      canvas.DrawText(run.text, {x, top}, pixelSize, weight_, c);
      // The next run starts where this one really ends as drawn, so a space between two runs
      // of colour is not eaten by a font size the front end rounds.
      x += Fonts::Metrics().TextWidth(run.text, Fonts::Metrics().DrawnTextSize(pixelSize), weight_) *
           (scale.x / scale.y);
    }
    top -= lineHeight;
  }
}

}  // namespace wb
