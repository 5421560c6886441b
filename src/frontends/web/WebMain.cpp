// The browser's entry point: one frame per animation frame, pointer and key events from the
// page, and the canvas sized to the page in portrait.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <memory>

#include "app/GameApp.h"
#include "frontends/web/WebCanvas.h"
#include "frontends/web/WebCipher.h"
#include "persistence/EncryptUtils.h"
#include "platform/DataFolder.h"
#include "platform/Input.h"

EM_JS(char*, wb_js_language, (), {
  const l = (navigator.language || "en").slice(0, 2);
  const n = lengthBytesUTF8(l) + 1;
  const p = _malloc(n);
  stringToUTF8(l, p, n);
  return p;
});
EM_JS(void, wb_js_open, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });
EM_JS(void, wb_js_clear, (float w, float h), {
  const ctx = Module.wbContext;
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.clearRect(0, 0, w, h);
});
EM_JS(int, wb_js_canvas_width, (), { return Module.wbCanvas.width; });
// The data folder lives in the browser's persistent storage (mounted and loaded by the page
// before the game starts); every change is copied back to it.
EM_JS(void, wb_js_sync_data, (), {
  if (Module.wbSyncing) { Module.wbSyncAgain = true; return; }
  Module.wbSyncing = true;
  const done = () => {
    Module.wbSyncing = false;
    if (Module.wbSyncAgain) { Module.wbSyncAgain = false; _wb_sync_data_again(); }
  };
  FS.syncfs(false, err => { if (err) console.warn("saving to browser storage failed: " + err); done(); });
});
EM_JS(int, wb_js_canvas_height, (), { return Module.wbCanvas.height; });

namespace {

class WebHost : public wb::Host {
 public:
  wb::DeviceKind Kind() const override { return wb::DeviceKind::Phone; }
  std::string SystemLanguage() const override {
    char* language = wb_js_language();
    std::string result = language ? language : "en";
    free(language);
    return result;
  }
  void OpenLink(const std::string& url) override {
    wb_js_open(url.c_str());
  }
  void RequestQuit() override { quit = true; }
  bool quit = false;
};

struct WebGame {
  WebHost host;
  wb::WebCanvas canvas;
  std::unique_ptr<wb::GameApp> app;
  double lastTime = 0;
};
WebGame* game = nullptr;

void Frame() {
  double now = emscripten_get_now();
  float dt = game->lastTime > 0 ? static_cast<float>((now - game->lastTime) / 1000.0) : 1.f / 30;
  game->lastTime = now;
  auto& engine = game->app->GetEngine();
  game->app->Frame(dt);
  wb::Vec2 size = engine.GetScene().ScreenSize();
  wb_js_clear(size.x, size.y);
  game->canvas.SetScreenHeight(size.y);
  engine.Draw(game->canvas);
}

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void wb_sync_data_again() { wb_js_sync_data(); }
// Checks of the browser's cipher against the shared test vectors (the browser test calls them).
EMSCRIPTEN_KEEPALIVE const char* wb_check_decrypt(const char* cipherText) {
  static std::string text;
  try {
    text = wb::EncryptUtils::Decrypt(cipherText);
  } catch (const std::exception& e) {
    text = std::string("failed: ") + e.what();
  }
  return text.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* wb_check_encrypt(const char* text) {
  static std::string cipherText;
  cipherText = wb::EncryptUtils::Encrypt(text);
  return cipherText.c_str();
}
EMSCRIPTEN_KEEPALIVE void wb_pointer_down(int id, float x, float y) { wb::Input::PushPointerDown(id, {x, y}); }
EMSCRIPTEN_KEEPALIVE void wb_pointer_move(int id, float x, float y) { wb::Input::PushPointerMove(id, {x, y}); }
EMSCRIPTEN_KEEPALIVE void wb_pointer_up(int id, float x, float y) { wb::Input::PushPointerUp(id, {x, y}); }
EMSCRIPTEN_KEEPALIVE void wb_wheel(float x, float y, float dy) { wb::Input::PushWheel({x, y}, {0, dy}); }
EMSCRIPTEN_KEEPALIVE void wb_key_back() { wb::Input::PushKey(wb::Key::Back); }
EMSCRIPTEN_KEEPALIVE void wb_resize(float w, float h) {
  if (game) game->app->GetEngine().GetScene().SetScreenSize({w, h});
}
EMSCRIPTEN_KEEPALIVE void wb_visibility(int hidden) {
  if (game) game->app->GetEngine().Pause(hidden != 0);
}
}

int main() {
  wb::RegisterCipher(std::make_unique<wb::WebCipher>());
  wb::DataFolder::SetChangeHook([] { wb_js_sync_data(); });
  game = new WebGame();
  wb::Fonts::Install(&game->canvas);
  wb::Options options;
  options.dataDir = "/wordblocks";
  options.width = wb_js_canvas_width();
  options.height = wb_js_canvas_height();
  game->app = std::make_unique<wb::GameApp>(options, game->host);
  emscripten_set_main_loop(Frame, 0, false);
  return 0;
}
