#include "frontends/web/WebHost.h"

#include <cstdlib>

#include <emscripten.h>

#include "platform/Prefs.h"

// The bodies of EM_JS are JavaScript: the C++ formatter stays out of them.
// clang-format off
EM_JS(char*, wb_js_language, (), {
  const l = (navigator.language || "en").slice(0, 2);
  const n = lengthBytesUTF8(l) + 1;
  const p = _malloc(n);
  stringToUTF8(l, p, n);
  return p;
});
// clang-format on
// clang-format off
EM_JS(void, wb_js_open, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });
// clang-format on
// The page holds the wake lock while it is shown and takes it again when it comes back.
// clang-format off
EM_JS(void, wb_js_keep_awake, (int awake), {
  if (Module.wbKeepAwake) Module.wbKeepAwake(awake !== 0);
});
// clang-format on

// Where the browser and the device have a vibration (phones, mostly); elsewhere nothing.
// Before the player's first touch the browser refuses it (and says so in the console): a
// game the robot plays, or one that moves by itself, stays still.
// clang-format off
EM_JS(void, wb_js_vibrate, (const int* pattern, int count), {
  if (!navigator.vibrate || (navigator.userActivation && !navigator.userActivation.hasBeenActive)) return;
  const steps = [];
  for (let i = 0; i < count; i++) steps.push(HEAP32[(pattern >> 2) + i]);
  try { navigator.vibrate(steps); } catch (e) {}
});
// clang-format on

// clang-format off
EM_JS(int, wb_js_can_vibrate, (), { return typeof navigator.vibrate === "function" ? 1 : 0; });
// clang-format on

namespace wb {

std::string WebHost::SystemLanguage() const {
  char* language = wb_js_language();
  std::string result = language ? language : "en";
  std::free(language);
  return result;
}

void WebHost::OpenLink(const std::string& url) { wb_js_open(url.c_str()); }

void WebHost::KeepScreenAwake(bool awake) { wb_js_keep_awake(awake ? 1 : 0); }

void WebHost::Vibrate(const std::vector<int>& pattern) {
  wb_js_vibrate(pattern.data(), static_cast<int>(pattern.size()));
}

bool WebHost::CanVibrate() const { return wb_js_can_vibrate() != 0; }

void WebHost::RequestQuit() { Prefs::Flush(); }

}  // namespace wb
