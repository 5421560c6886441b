#pragma once
// A text label. Korean and Latin text, a size in reference units, a colour, an alignment in
// its rectangle, line breaks at '\n', optional wrapping at the rectangle's width, and colour
// tags: <color=#RRGGBB>...</color> (nestable).
#include <string>
#include <vector>

#include "platform/Graphic.h"

namespace wb {

enum class TextAlign {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Graphic {
 public:
  Text() { SetTakesHits(false); }

  const std::string& Value() const { return text_; }
  void SetText(std::string text);
  float FontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }
  void SetAlign(TextAlign align) { align_ = align; }
  TextAlign Align() const { return align_; }
  void SetWeight(FontWeight weight) { weight_ = weight; }
  /// Breaks lines that are wider than the rectangle (between words where it can).
  void SetWrap(bool wrap) { wrap_ = wrap; }
  void SetLineSpacing(float factor) { lineSpacing_ = factor; }
  /// Shrinks the font, down to `minSize`, until the text fits its rectangle.
  void SetShrinkToFit(bool shrink, float minSize = 10) {
    shrinkToFit_ = shrink;
    minFontSize_ = minSize;
  }
  /// Sizes the font to a share of the rectangle's height (cells that grow and shrink).
  void SetFontSizeFromHeight(float share) { heightShare_ = share; }
  /// A built-in font to draw with instead of the game's own ("" is the game's own). Front ends
  /// that do not carry the named font draw with the game's own.
  void SetFontName(std::string name) { fontName_ = std::move(name); }
  const std::string& FontName() const { return fontName_; }
  /// Whether colour tags are read (on by default).
  void SetRichText(bool rich) { richText_ = rich; }

  /// Width of the widest line as set (no wrapping), in reference units.
  float PreferredWidth() const;
  /// Height of all lines at the present width, in reference units.
  float PreferredHeight() const;

  void Draw(Canvas& canvas, float alpha) override;

  struct Run {
    std::string text;
    Color color;
  };
  struct Line {
    std::vector<Run> runs;
    float width = 0;
  };
  /// The laid-out lines at a given font size and wrap width (0: no wrapping).
  std::vector<Line> Layout(float fontSize, float wrapWidth) const;

 private:
  float EffectiveFontSize() const;
  /// Layout() as drawn, kept while nothing it depends on changes: texts are drawn every frame
  /// and change seldom.
  const std::vector<Line>& DrawnLayout(float fontSize, float wrapWidth) const;

  // What a layout depends on besides the text itself; the text is compared in place, so a
  // frame that draws an unchanged text copies nothing.
  struct LayoutKey {
    float fontSize = 0, wrapWidth = 0, lineSpacing = 0, minFontSize = 0;
    Vec2 box;
    Color color;
    FontWeight weight = FontWeight::Regular;
    bool rich = false, shrink = false;
    const FontMetrics* metrics = nullptr;
    unsigned metricsEdition = 0;
    bool operator==(const LayoutKey&) const = default;
  };
  LayoutKey KeyFor(float fontSize, float wrapWidth) const;
  mutable LayoutKey drawnKey_, fitKey_;
  mutable std::string drawnText_, fitText_;  // the texts those layouts were made of
  mutable std::vector<Line> drawnLines_;
  mutable float fittedSize_ = 0;
  mutable bool drawnValid_ = false, fitValid_ = false;

  std::string text_;
  float fontSize_ = 32;
  TextAlign align_ = TextAlign::MiddleCenter;
  FontWeight weight_ = FontWeight::Regular;
  bool wrap_ = false;
  bool richText_ = true;
  bool shrinkToFit_ = false;
  float minFontSize_ = 10;
  float lineSpacing_ = 1;
  float heightShare_ = 0;
  std::string fontName_;
};

}  // namespace wb
