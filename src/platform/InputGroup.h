#pragma once
// Switches a whole subtree: whether it takes pointer input, and an alpha for its drawing.
#include "platform/Component.h"

namespace wb {

class InputGroup : public Component {
 public:
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = alpha; }

 private:
  bool interactable_ = true;
  float alpha_ = 1;
};

/// Clips the drawing and the pointer hits of everything below its object to its rectangle.
class ClipRect : public Component {};

}  // namespace wb
