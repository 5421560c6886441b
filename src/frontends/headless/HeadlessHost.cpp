#include "frontends/headless/HeadlessHost.h"

namespace wb {

bool RecordingCanvas::Drew(const std::string& text) const {
  for (auto& t : texts)
    if (t.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace wb
