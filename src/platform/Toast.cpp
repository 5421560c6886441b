#include "platform/Toast.h"

#include <algorithm>

#include "platform/Canvas.h"
#include "platform/EngineServices.h"
#include "platform/Journal.h"
#include "platform/Log.h"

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
constexpr float TEXT_SIZE = 30, PAD_X = 36, PAD_Y = 22;  // reference units
// The box is an opaque bar across the banner's strip, wide enough that the banner's own line
// never shows beside or through a short message.
constexpr float MIN_WIDTH = 640;  // reference units
constexpr float BOX_ALPHA = 1.f;
detail::ToastState& State() { return EngineServices::Current().Toast(); }
}  // namespace

void Toast::Show(const std::string& text) {
  auto& s = State();
  s.current = text;
  s.remaining = SHOW_SECONDS;
  AppendToJournal(s.history, text);
  Log::Info("toast: " + text);
}
void Toast::Keep(const std::string& text) {
  auto& s = State();
  if (s.current != text || s.remaining <= 0) {
    Show(text);
    return;
  }
  constexpr float KEPT_SECONDS = 0.5f;  // the fade when it is no longer kept
  s.remaining = std::max(s.remaining, KEPT_SECONDS);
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
  (void)screenHeight;
  const float size = TEXT_SIZE * uiScale;
  const float textWidth = Fonts::Metrics().TextWidth(s.current, size, FontWeight::Regular);
  const RectF box = Box(s.current, screenWidth, uiScale);
  canvas.FillRect(box, Color(0.12f, 0.12f, 0.14f, BOX_ALPHA * alpha), box.h / 2);
  const float lineTop = box.y + (box.h + Fonts::Metrics().LineHeight(size)) / 2;
  canvas.DrawText(s.current, {box.x + (box.w - textWidth) / 2, lineTop}, size, FontWeight::Regular,
                  Color(1, 1, 1, alpha));
}

RectF Toast::Box(const std::string& text, float screenWidth, float uiScale) {
  auto& metrics = Fonts::Metrics();
  const float size = TEXT_SIZE * uiScale;
  const float w =
      std::min(screenWidth * 0.9f,
               std::max(MIN_WIDTH * uiScale, metrics.TextWidth(text, size, FontWeight::Regular) + 2 * PAD_X * uiScale));
  // As tall as the line needs, but never taller than the band, whatever the font's metrics.
  const float band = BOTTOM_BAND * uiScale, margin = 6 * uiScale;
  const float h = std::min(metrics.LineHeight(size) + 2 * PAD_Y * uiScale, band - 2 * margin);
  return {(screenWidth - w) / 2, (band - h) / 2, w, h};
}

}  // namespace wb
