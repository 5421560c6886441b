#include "frontends/sdl/SdlFrontEnd.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameApp.h"
#include "frontends/sdl/SdlAudio.h"
#include "frontends/sdl/SdlCanvas.h"
#include "platform/Canvas.h"
#include "platform/FrameClock.h"
#include "platform/Input.h"
#include "platform/Log.h"

namespace wb {
namespace {

constexpr float PORTRAIT_ASPECT = 9.f / 16.f;

class SdlHost : public Host {
 public:
  DeviceKind Kind() const override { return DeviceKind::Desktop; }
  std::string SystemLanguage() const override {
    std::string language = "en";
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
      if (locales[0].language) language = locales[0].language;
      SDL_free(locales);
    }
    return language;
  }
  void OpenLink(const std::string& url) override { SDL_OpenURL(url.c_str()); }
  void KeepScreenAwake(bool awake) override { awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver(); }
  void RequestQuit() override { quit = true; }
  AudioOutput& Audio() override { return audio ? *audio : Host::Audio(); }
  bool quit = false;
  SdlAudio* audio = nullptr;
};

std::string FindFont(const char* file) {
  std::vector<std::filesystem::path> folders;
  if (const char* dir = std::getenv("WORDBLOCKS_FONT_DIR")) folders.emplace_back(dir);
  folders.emplace_back("/usr/share/fonts/truetype/nanum");
  for (auto& folder : folders) {
    auto path = folder / file;
    if (std::filesystem::exists(path)) return path.string();
  }
  return {};
}

// The largest 9:16 area centred in the output: the game is a portrait phone screen.
SDL_Rect Letterbox(int outW, int outH) {
  int w = outW, h = outH;
  if (static_cast<float>(outW) / outH > PORTRAIT_ASPECT) w = static_cast<int>(outH * PORTRAIT_ASPECT + 0.5f);
  else h = static_cast<int>(outW / PORTRAIT_ASPECT + 0.5f);
  return {(outW - w) / 2, (outH - h) / 2, w, h};
}

struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  TTF_Font* regular = nullptr;
  TTF_Font* bold = nullptr;
  ~Window() {
    if (regular) TTF_CloseFont(regular);
    if (bold) TTF_CloseFont(bold);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
  }
};

bool WriteScreenshot(SDL_Renderer* renderer, const SDL_Rect& area, const std::string& file) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!surface) return false;
  bool ok = SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ABGR8888, surface->pixels, surface->pitch) == 0 &&
            IMG_SavePNG(surface, file.c_str()) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace

int RunWithWindow(const Options& options) {
  bool noDisplay = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
  if (!options.screenshot.empty() && noDisplay) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  bool offscreen = std::getenv("SDL_VIDEODRIVER") && std::string(std::getenv("SDL_VIDEODRIVER")) == "offscreen";
  // Without a GPU the window framebuffer would go through a software GL; a plain surface is
  // lighter and starts faster.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

  Window w;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "wordblocks: cannot open a window: %s\n", SDL_GetError());
    return 1;
  }
  IMG_Init(IMG_INIT_PNG);
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "wordblocks: cannot start the font renderer: %s\n", TTF_GetError());
    return 1;
  }
  std::string regular = FindFont("NanumSquareRoundR.ttf"), bold = FindFont("NanumSquareRoundB.ttf");
  if (regular.empty() || bold.empty()) {
    std::fprintf(stderr, "wordblocks: the Nanum fonts are missing (install fonts-nanum: scripts/setup)\n");
    return 1;
  }
  w.regular = TTF_OpenFont(regular.c_str(), 32);
  w.bold = TTF_OpenFont(bold.c_str(), 32);
  w.window = SDL_CreateWindow("낱말 블록", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w.window) {
    std::fprintf(stderr, "wordblocks: cannot open a window: %s\n", SDL_GetError());
    return 1;
  }
  if (!offscreen) w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!w.renderer) w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
  if (!w.renderer) {
    std::fprintf(stderr, "wordblocks: cannot draw: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetRenderDrawBlendMode(w.renderer, SDL_BLENDMODE_BLEND);

  SdlAudio audio;  // after the window's SDL start, closed before it
  SdlHost host;
  host.audio = &audio;
  SdlCanvas canvas(w.renderer, w.regular, w.bold);
  Fonts::Install(&canvas);
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(w.renderer, &outW, &outH);
  SDL_Rect area = Letterbox(outW, outH);
  Options sized = options;
  sized.width = area.w;
  sized.height = area.h;
  GameApp app(sized, host);
  Engine& engine = app.GetEngine();
  canvas.SetViewport(area);

  // Window coordinates to game pixels (origin bottom-left, y up).
  auto toGame = [&](float windowX, float windowY) {
    int winW = 1, winH = 1;
    SDL_GetWindowSize(w.window, &winW, &winH);
    float sx = static_cast<float>(outW) / winW, sy = static_cast<float>(outH) / winH;
    return Vec2{windowX * sx - area.x, area.h - (windowY * sy - area.y)};
  };
  bool mouseDown = false;
  long frames = 0;
  Uint64 last = SDL_GetPerformanceCounter();
  const bool fixedStep = options.frames.has_value();
  while (!host.quit && !app.FramesDone(frames)) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT: host.quit = true; break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
            mouseDown = true;  // a held mouse button is the desktop's one finger
            Input::PushPointerDown(0, toGame(e.button.x, e.button.y));
          }
          break;
        case SDL_MOUSEMOTION:
          if (mouseDown && e.motion.which != SDL_TOUCH_MOUSEID) Input::PushPointerMove(0, toGame(e.motion.x, e.motion.y));
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.button == SDL_BUTTON_LEFT && mouseDown) {
            mouseDown = false;
            Input::PushPointerUp(0, toGame(e.button.x, e.button.y));
          }
          break;
        case SDL_MOUSEWHEEL: {
          int mx = 0, my = 0;
          SDL_GetMouseState(&mx, &my);
          Input::PushWheel(toGame(static_cast<float>(mx), static_cast<float>(my)),
                           {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
          break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
          int winW = 1, winH = 1;
          SDL_GetWindowSize(w.window, &winW, &winH);
          Vec2 p = toGame(e.tfinger.x * winW, e.tfinger.y * winH);
          int id = static_cast<int>(e.tfinger.fingerId % 1000) + 1;
          if (e.type == SDL_FINGERDOWN) Input::PushPointerDown(id, p);
          else if (e.type == SDL_FINGERMOTION) Input::PushPointerMove(id, p);
          else Input::PushPointerUp(id, p);
          break;
        }
        case SDL_KEYDOWN:
          if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) Input::PushKey(Key::Back);
          else if (e.key.keysym.sym >= SDLK_0 && e.key.keysym.sym <= SDLK_9)
            Input::PushKey(static_cast<Key>(static_cast<int>(Key::Digit0) + (e.key.keysym.sym - SDLK_0)));
          break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) engine.Pause(true);
          else if (e.window.event == SDL_WINDOWEVENT_RESTORED) engine.Pause(false);
          else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine.Focus(true);
          else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine.Focus(false);
          else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            SDL_GetRendererOutputSize(w.renderer, &outW, &outH);
            area = Letterbox(outW, outH);
            canvas.SetViewport(area);
            engine.GetScene().SetScreenSize({static_cast<float>(area.w), static_cast<float>(area.h)});
          }
          break;
        default: break;
      }
    }
    Uint64 now = SDL_GetPerformanceCounter();
    float real = static_cast<float>(now - last) / SDL_GetPerformanceFrequency();
    last = now;
    app.Frame(fixedStep ? app.FrameSeconds() : real);

    SDL_RenderSetClipRect(w.renderer, nullptr);
    SDL_SetRenderDrawColor(w.renderer, 24, 20, 18, 255);  // the letterbox bars
    SDL_RenderClear(w.renderer);
    SDL_RenderSetClipRect(w.renderer, &area);
    engine.Draw(canvas);
    ++frames;
    bool last_frame = host.quit || app.FramesDone(frames);
    if (last_frame && !options.screenshot.empty()) {
      if (WriteScreenshot(w.renderer, area, options.screenshot)) Log::Info("screenshot written to " + options.screenshot);
      else Log::Error("screenshot could not be written to " + options.screenshot + ": " + SDL_GetError());
    }
    SDL_RenderPresent(w.renderer);
    if (!fixedStep || !offscreen) {
      // Pace to the frame rate; vsync may already have waited.
      float budget = app.FrameSeconds();
      float spent = static_cast<float>(SDL_GetPerformanceCounter() - now) / SDL_GetPerformanceFrequency();
      if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000));
    }
  }
  engine.Quit();
  Fonts::Install(nullptr);
  return app.ExitCode();
}

}  // namespace wb
