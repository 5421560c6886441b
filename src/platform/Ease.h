#pragma once
// Easing curves: map a linear progress 0..1 to an eased progress.

namespace wb {

enum class Ease { Default, Linear, InQuad, OutQuad, InOutQuad, OutCubic, InOutQuart, OutBack, InOutSine };

/// The curve that Ease::Default stands for (OutQuad unless changed at start-up).
void SetDefaultEase(Ease ease);
Ease DefaultEase();
float Evaluate(Ease ease, float t);

}  // namespace wb
