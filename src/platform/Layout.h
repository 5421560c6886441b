#pragma once
// Layout groups: they place their active children every frame (and on request), so code
// that creates children from templates need not position them.
#include "platform/Component.h"
#include "platform/Geometry.h"

namespace wb {

/// Children one under another from the top, full width, each keeping its own height; the
/// object's own height grows to hold them all (a scrolled list's content).
class VerticalStack : public Component {
 public:
  void SetSpacing(float spacing) { spacing_ = spacing; }
  void SetPadding(float top, float bottom) {
    top_ = top;
    bottom_ = bottom;
  }
  void Layout();
  void Update(float) override { Layout(); }

 private:
  float spacing_ = 0, top_ = 0, bottom_ = 0;
};

/// Children in rows of `columns` cells from the top, the columns centred across the object.
class GridLayout : public Component {
 public:
  void SetGrid(int columns, Vec2 cellSize, Vec2 spacing) {
    columns_ = columns;
    cell_ = cellSize;
    spacing_ = spacing;
  }
  void Layout();
  void Update(float) override { Layout(); }

 private:
  int columns_ = 4;
  Vec2 cell_{100, 100};
  Vec2 spacing_{0, 0};
};

/// Keeps its object as tall as a text inside it needs, plus a fixed margin (a card whose
/// words decide its height).
class FitHeightToText : public Component {
 public:
  void SetText(class Text* text, float extraHeight) {
    text_ = text;
    extra_ = extraHeight;
  }
  void Fit();
  void Update(float) override { Fit(); }

 private:
  class Text* text_ = nullptr;
  float extra_ = 0;
};

}  // namespace wb
