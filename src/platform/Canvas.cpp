#include "platform/Canvas.h"

#include "platform/Utf8.h"

namespace wb {

float ApproximateFontMetrics::TextWidth(std::string_view utf8, float size, FontWeight weight) {
  float width = 0;
  for (char32_t c : DecodeUtf8(utf8)) {
    if (c == ' ') width += 0.3f * size;
    else if (c < 0x80) width += 0.55f * size;
    else width += 1.0f * size;
  }
  return weight == FontWeight::Bold ? width * 1.04f : width;
}

namespace {
FontMetrics*& Installed() {
  static FontMetrics* metrics = nullptr;
  return metrics;
}
unsigned& MetricsEdition() {
  static unsigned edition = 0;
  return edition;
}
}  // namespace

void Fonts::Install(FontMetrics* metrics) {
  Installed() = metrics;
  Changed();
}
void Fonts::Changed() { ++MetricsEdition(); }
unsigned Fonts::Edition() { return MetricsEdition(); }
FontMetrics& Fonts::Metrics() {
  static ApproximateFontMetrics fallback;
  return Installed() ? *Installed() : fallback;
}

}  // namespace wb
