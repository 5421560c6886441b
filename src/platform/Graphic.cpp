#include "platform/Graphic.h"

#include <algorithm>

#include "platform/Pictures.h"
#include "platform/SceneObject.h"

namespace wb {

void Image::SetFillAmount(float fill) { fill_ = std::clamp(fill, 0.f, 1.f); }

void Image::SetNativeSize() {
  if (auto size = Pictures::NativeSize(picture_)) Rect().SetSize(*size);
}

void Image::Draw(Canvas& canvas, float alpha) {
  Color color = DrawColor(alpha);
  if (color.a <= 0) return;
  RectF r = Rect().WorldRect();
  if (r.w <= 0 || r.h <= 0) return;
  if (preserveAspect_ && !picture_.empty()) {
    if (auto native = Pictures::NativeSize(picture_); native && native->x > 0 && native->y > 0) {
      float scale = std::min(r.w / native->x, r.h / native->y);
      float w = native->x * scale, h = native->y * scale;
      r = {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
    }
  }
  // A panel fills the way a picture does (a level's track shows only its filled part).
  PictureCrop crop;
  if (fill_ < 1) {
    if (fill_ <= 0) return;
    if (fillMethod_ == FillMethod::Horizontal) {
      crop.u1 = fill_;
      r.w *= fill_;
    } else {
      crop.v1 = fill_;
      r.h *= fill_;
    }
  }
  if (picture_.empty()) {
    const float scale = Rect().WorldScale().x;
    if (outline_ > 0) canvas.StrokeRect(r, color, cornerRadius_ * scale, outline_ * scale);
    else canvas.FillRect(r, color, cornerRadius_ * scale);
    return;
  }
  canvas.DrawPicture(picture_, r, color, crop);
}

}  // namespace wb
