#pragma once
// Drawable components: a colour, whether it takes pointer hits, and how it draws.
#include <string>

#include "platform/Canvas.h"
#include "platform/Component.h"
#include "platform/Geometry.h"

namespace wb {

class Graphic : public Component {
 public:
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  /// Whether pointer presses stop at this graphic (the topmost one that takes hits wins).
  bool TakesHits() const { return takesHits_; }
  void SetTakesHits(bool takesHits) { takesHits_ = takesHits; }
  /// Brightness factor applied while drawing (buttons darken when pressed).
  void SetTint(float tint) { tint_ = tint; }
  float Tint() const { return tint_; }

  /// Draws in screen pixels; `alpha` is the product of the enclosing input groups' alphas.
  virtual void Draw(Canvas& canvas, float alpha) = 0;

 protected:
  Color DrawColor(float alpha) const {
    return {color_.r * tint_, color_.g * tint_, color_.b * tint_, color_.a * alpha};
  }

 private:
  Color color_ = Color::White();
  bool takesHits_ = true;
  float tint_ = 1;
};

enum class FillMethod { Horizontal, Vertical };

/// A picture by name, or a plain (optionally rounded) panel when no picture is set.
class Image : public Graphic {
 public:
  const std::string& Picture() const { return picture_; }
  void SetPicture(std::string name) { picture_ = std::move(name); }
  /// Fraction of the picture shown, from the left (or bottom), 0..1.
  float FillAmount() const { return fill_; }
  void SetFillAmount(float fill);
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  void SetCornerRadius(float radius) { cornerRadius_ = radius; }
  float CornerRadius() const { return cornerRadius_; }
  /// An outline instead of a filled panel (pictureless images only).
  void SetOutline(float thickness) { outline_ = thickness; }
  /// Keeps the picture's proportions inside the rectangle.
  void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }
  /// Sizes the rectangle to the picture's own size.
  void SetNativeSize();

  void Draw(Canvas& canvas, float alpha) override;

 private:
  std::string picture_;
  float fill_ = 1;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  float cornerRadius_ = 0;
  float outline_ = 0;
  bool preserveAspect_ = false;
};

/// A picture shown whole, loaded by name at run time (trophies, screenshots).
class RawImage : public Image {};

}  // namespace wb
