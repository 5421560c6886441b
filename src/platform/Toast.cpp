#include "platform/Toast.h"

#include <algorithm>

#include "platform/Canvas.h"
#include "platform/EngineServices.h"
#include "platform/Log.h"
#include "platform/Journal.h"

namespace wb {
namespace detail {
struct ToastState {
  std::string current;
  float remaining = 0;
  std::vector<std::string> history;
};
ToastState* MakeToastState() { return new ToastState(); }
void Destroy(ToastState* state) { delete state; }
}  // namespace detail

namespace {
detail::ToastState& State() { return EngineServices::Current().Toast(); }
}  // namespace

void Toast::Show(const std::string& text) {
  auto& s = State();
  s.current = text;
  s.remaining = SHOW_SECONDS;
  AppendToJournal(s.history, text);
  Log::Info("toast: " + text);
}
const std::string& Toast::Current() { return State().current; }
const std::vector<std::string>& Toast::History() { return State().history; }
void Toast::Clear() { State() = detail::ToastState{}; }

void Toast::Advance(float dt) {
  auto& s = State();
  if (s.remaining <= 0) return;
  s.remaining -= dt;
  if (s.remaining <= 0) s.current.clear();
}

void Toast::Draw(Canvas& canvas, float screenWidth, float screenHeight, float uiScale) {
  auto& s = State();
  if (s.current.empty()) return;
  // Fade in and out over a quarter second at either end.
  float alpha = std::min({1.f, (SHOW_SECONDS - s.remaining) / 0.25f, s.remaining / 0.25f});
  float size = 30 * uiScale;
  auto& metrics = Fonts::Metrics();
  float textWidth = metrics.TextWidth(s.current, size, FontWeight::Regular);
  float padX = 36 * uiScale, padY = 22 * uiScale;
  float w = std::min(screenWidth * 0.9f, textWidth + 2 * padX);
  float h = metrics.LineHeight(size) + 2 * padY;
  RectF box{(screenWidth - w) / 2, screenHeight * 0.085f, w, h};
  canvas.FillRect(box, Color(0.12f, 0.12f, 0.14f, 0.86f * alpha), h / 2);
  canvas.DrawText(s.current, {box.x + (w - textWidth) / 2, box.y + h - padY}, size, FontWeight::Regular,
                  Color(1, 1, 1, alpha));
}

}  // namespace wb
