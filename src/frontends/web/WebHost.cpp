#include "frontends/web/WebHost.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/Prefs.h"

EM_JS(char*, wb_js_language, (), {
  const l = (navigator.language || "en").slice(0, 2);
  const n = lengthBytesUTF8(l) + 1;
  const p = _malloc(n);
  stringToUTF8(l, p, n);
  return p;
});
EM_JS(void, wb_js_open, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });
// The page holds the wake lock while it is shown and takes it again when it comes back.
EM_JS(void, wb_js_keep_awake, (int awake), {
  if (Module.wbKeepAwake) Module.wbKeepAwake(awake !== 0);
});

// Where the browser and the device have a vibration (phones, mostly); elsewhere nothing. The
// browser refuses it, with a console error, until the player has touched the page (the robot's
// events are not a touch), so it is not asked before.
EM_JS(void, wb_js_vibrate, (const int* pattern, int count), {
  if (!navigator.vibrate) return;
  if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
  const steps = [];
  for (let i = 0; i < count; i++) steps.push(HEAP32[(pattern >> 2) + i]);
  try { navigator.vibrate(steps); } catch (e) {}
});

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

void WebHost::RequestQuit() { Prefs::Flush(); }

}  // namespace wb
