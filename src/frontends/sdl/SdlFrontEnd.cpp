#include "frontends/sdl/SdlFrontEnd.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "app/GameApp.h"
#include "frontends/sdl/RendererChoice.h"
#include "frontends/sdl/SdlAudio.h"
#include "frontends/sdl/SdlCanvas.h"
#include "frontends/sdl/SdlOffscreen.h"
#include "platform/Canvas.h"
#include "platform/FrameClock.h"
#include "platform/FramePacer.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Pictures.h"
#include "platform/QuitSignals.h"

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
  bool RenderScenePng(int width, int height, bool transparent, const std::string& file, std::string* error) override {
    if (!renderer || !canvas || !engine) return Host::RenderScenePng(width, height, transparent, file, error);
    return wb::RenderScenePng(renderer, *canvas, engine->GetScene(), width, height, transparent, file, error);
  }
  bool quit = false;
  SdlAudio* audio = nullptr;
  // What the developer screenshot draws with, once the window is up.
  SDL_Renderer* renderer = nullptr;
  SdlCanvas* canvas = nullptr;
  Engine* engine = nullptr;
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

constexpr Color LETTERBOX{24 / 255.f, 20 / 255.f, 18 / 255.f, 1};

struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* frame = nullptr;  // the game's screen, kept between frames so a change redraws only itself
  TTF_Font* regular = nullptr;
  TTF_Font* bold = nullptr;
  ~Window() {
    if (regular) TTF_CloseFont(regular);
    if (bold) TTF_CloseFont(bold);
    if (frame) SDL_DestroyTexture(frame);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
  }
};

bool HasRenderNode() {
  std::error_code error;
  for (std::filesystem::directory_iterator it("/dev/dri", error), end; !error && it != end; it.increment(error))
    if (it->path().filename().string().starts_with("renderD")) return true;
  return false;
}

// The name OpenGL gives its renderer, read from the context the SDL renderer made current.
std::string GlRendererName() {
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
  const unsigned char* name = getString ? getString(GL_RENDERER_NAME) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

SDL_Renderer* MakeRenderer(SDL_Window* window, RendererRequest request, bool offscreen) {
  RendererFacts facts;
  if (const char* driver = std::getenv("SDL_RENDER_DRIVER")) facts.driverFromEnvironment = driver;
  facts.offscreen = offscreen;
  facts.renderNode = HasRenderNode();
  RendererPlan plan = ChooseRenderer(request, facts);
  if (plan == RendererPlan::AsEnvironmentSays) {
    if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, 0)) return r;
    Log::Warning(std::string("the renderer SDL_RENDER_DRIVER names could not be made: ") + SDL_GetError());
  }
  if (plan == RendererPlan::Accelerated) {
    // Without a GPU the window framebuffer would go through a software GL too.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
    if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)) {
      SDL_RendererInfo info{};
      SDL_GetRendererInfo(r, &info);
      bool softwareGl =
          info.name && std::string(info.name).starts_with("opengl") && IsSoftwareRasteriser(GlRendererName());
      if (!softwareGl || request == RendererRequest::Accelerated) return r;
      SDL_DestroyRenderer(r);
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// The game's icon on its window; drawn after the first frame, so it never delays the start.
void SetWindowIcon(SDL_Window* window) {
  auto svg = Pictures::Data("App/icon");
  if (!svg) return;
  SDL_RWops* rw = SDL_RWFromConstMem(svg->data(), static_cast<int>(svg->size()));
  if (SDL_Surface* icon = IMG_LoadSizedSVG_RW(rw, 64, 64)) {
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  }
  SDL_RWclose(rw);
}

bool WriteScreenshot(SDL_Renderer* renderer, const SDL_Rect& area, const std::string& file) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!surface) return false;
  bool ok = SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ABGR8888, surface->pixels, surface->pitch) == 0 &&
            IMG_SavePNG(surface, file.c_str()) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

// Starts SDL, the fonts, the window and its renderer; false (said in one line) when one of them
// cannot be had.
bool OpenWindow(const Options& options, bool offscreen, Window& w) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "wordblocks: cannot open a window: %s\n", SDL_GetError());
    return false;
  }
  IMG_Init(IMG_INIT_PNG);
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "wordblocks: cannot start the font renderer: %s\n", TTF_GetError());
    return false;
  }
  std::string regular = FindFont("NanumSquareRoundR.ttf"), bold = FindFont("NanumSquareRoundB.ttf");
  if (regular.empty() || bold.empty()) {
    std::fprintf(stderr, "wordblocks: the Nanum fonts are missing (install fonts-nanum: scripts/setup)\n");
    return false;
  }
  w.regular = TTF_OpenFont(regular.c_str(), 32);
  w.bold = TTF_OpenFont(bold.c_str(), 32);
  // Unhinted, as the browser draws them: the rounded letters look the same at the game's sizes,
  // and FreeType's hinting interpreter was a twentieth of the first frame's work.
  for (TTF_Font* font : {w.regular, w.bold})
    if (font) TTF_SetFontHinting(font, TTF_HINTING_NONE);
  w.window = SDL_CreateWindow("낱말 블록", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                              options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w.window) {
    std::fprintf(stderr, "wordblocks: cannot open a window: %s\n", SDL_GetError());
    return false;
  }
  w.renderer = MakeRenderer(w.window, options.renderer, offscreen);
  if (!w.renderer) {
    std::fprintf(stderr, "wordblocks: cannot draw: %s\n", SDL_GetError());
    return false;
  }
  SDL_SetRenderDrawBlendMode(w.renderer, SDL_BLENDMODE_BLEND);
  return true;
}

// Where the game's screen lies in the window, and what it is drawn into.
//
// A frame that changes a little redraws only that part, so the screen must keep its pixels from
// one frame to the next. SDL's software renderer draws into the window's own surface, which does;
// a GPU's back buffer does not, so there the game's screen is drawn into a texture of its own,
// copied to the window at each new frame.
class ScreenArea {
 public:
  ScreenArea(Window& w, SdlCanvas& canvas) : w_(w), canvas_(canvas) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(w.renderer, &info);
    drawsIntoKeptSurface_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    LayOut();
  }

  void LayOut() {
    SDL_GetRendererOutputSize(w_.renderer, &outW_, &outH_);
    area_ = Letterbox(outW_, outH_);
    if (w_.frame) SDL_DestroyTexture(w_.frame);
    w_.frame = nullptr;
    if (!drawsIntoKeptSurface_)
      w_.frame = SDL_CreateTexture(w_.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, area_.w, area_.h);
    canvas_.SetViewport(w_.frame ? SDL_Rect{0, 0, area_.w, area_.h} : area_);
    wholeFrame = true;
  }

  // Window coordinates to game pixels (origin bottom-left, y up).
  Vec2 ToGame(float windowX, float windowY) const {
    int winW = 1, winH = 1;
    SDL_GetWindowSize(w_.window, &winW, &winH);
    float sx = static_cast<float>(outW_) / winW, sy = static_cast<float>(outH_) / winH;
    return Vec2{windowX * sx - area_.x, area_.h - (windowY * sy - area_.y)};
  }

  const SDL_Rect& Area() const { return area_; }
  bool DrawsIntoKeptSurface() const { return drawsIntoKeptSurface_; }

  // The next frame must be drawn whole (the window was shown again, resized or reset).
  bool wholeFrame = true;

 private:
  Window& w_;
  SdlCanvas& canvas_;
  int outW_ = 0, outH_ = 0;
  SDL_Rect area_{};
  bool drawsIntoKeptSurface_ = false;
};

// Turns the window's events into the game's: a held left mouse button or a finger is a pointer,
// Escape and the system back key are the back key, the window's own events pause, focus and
// lay out the game.
class EventTranslator {
 public:
  EventTranslator(Window& w, ScreenArea& screen, SdlHost& host, Engine& engine)
      : w_(w), screen_(screen), host_(host), engine_(engine) {}

  // Hands one event to the game; false for those the game does not hear (a mouse moved with no
  // button down).
  bool Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT: host_.quit = true; break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
          mouseDown_ = true;  // a held mouse button is the desktop's one finger
          Input::PushPointerDown(0, screen_.ToGame(e.button.x, e.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        if (!mouseDown_ || e.motion.which == SDL_TOUCH_MOUSEID) return false;
        Input::PushPointerMove(0, screen_.ToGame(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
          mouseDown_ = false;
          Input::PushPointerUp(0, screen_.ToGame(e.button.x, e.button.y));
        }
        break;
      case SDL_MOUSEWHEEL: {
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        Input::PushWheel(screen_.ToGame(static_cast<float>(mx), static_cast<float>(my)),
                         {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: HandleFinger(e); break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) Input::PushKey(Key::Back);
        else if (e.key.keysym.sym >= SDLK_0 && e.key.keysym.sym <= SDLK_9)
          Input::PushKey(static_cast<Key>(static_cast<int>(Key::Digit0) + (e.key.keysym.sym - SDLK_0)));
        break;
      case SDL_WINDOWEVENT: HandleWindowEvent(e); break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET: screen_.LayOut(); break;
      default: return false;
    }
    return true;
  }

 private:
  void HandleFinger(const SDL_Event& e) {
    int winW = 1, winH = 1;
    SDL_GetWindowSize(w_.window, &winW, &winH);
    Vec2 p = screen_.ToGame(e.tfinger.x * winW, e.tfinger.y * winH);
    int id = static_cast<int>(e.tfinger.fingerId % 1000) + 1;
    if (e.type == SDL_FINGERDOWN) Input::PushPointerDown(id, p);
    else if (e.type == SDL_FINGERMOTION) Input::PushPointerMove(id, p);
    else Input::PushPointerUp(id, p);
  }

  void HandleWindowEvent(const SDL_Event& e) {
    switch (e.window.event) {
      case SDL_WINDOWEVENT_MINIMIZED: engine_.Pause(true); break;
      case SDL_WINDOWEVENT_RESTORED:
        engine_.Pause(false);
        screen_.wholeFrame = true;
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED: engine_.Focus(true); break;
      case SDL_WINDOWEVENT_FOCUS_LOST: engine_.Focus(false); break;
      case SDL_WINDOWEVENT_EXPOSED: screen_.wholeFrame = true; break;
      case SDL_WINDOWEVENT_SIZE_CHANGED: {
        screen_.LayOut();
        const SDL_Rect& area = screen_.Area();
        engine_.GetScene().SetScreenSize({static_cast<float>(area.w), static_cast<float>(area.h)});
        break;
      }
      default: break;
    }
  }

  Window& w_;
  ScreenArea& screen_;
  SdlHost& host_;
  Engine& engine_;
  bool mouseDown_ = false;
};

// What the first frame on screen sets going: the icon, the picture cache for the next start, and
// the sound (not worth its libraries and its device to a run that ends here).
void AfterFirstFrame(const Options& options, Window& w, std::optional<PictureCache>& pictureCache, SdlAudio& audio,
                     bool lastFrame) {
  if (options.firstFrameStamp) {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    std::printf("first frame presented at %.6f\n", std::chrono::duration<double>(now).count());
    std::fflush(stdout);
  }
  SetWindowIcon(w.window);
  if (pictureCache) pictureCache->WriteKept();
  if (!lastFrame) audio.Open();
}

void ClearToLetterbox(SDL_Renderer* renderer) {
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawColor(renderer, 24, 20, 18, 255);  // the letterbox bars
  SDL_RenderClear(renderer);
}

// The frame loop: waits for the next frame as the pacer says (or for the first event while the
// game is idle), runs the game's frame, draws what changed and presents it. Returns whether the
// screenshot asked for was written.
bool RunFrames(const Options& options, bool offscreen, Window& w, ScreenArea& screen, EventTranslator& events,
               SdlHost& host, GameApp& app, SdlCanvas& canvas, std::optional<PictureCache>& pictureCache,
               SdlAudio& audio) {
  Engine& engine = app.GetEngine();
  long frames = 0;
  bool screenshotWritten = false;
  FramePacer pacer;
  bool stamped = false;
  const bool fixedStep = options.frames.has_value();
  const bool paced = !fixedStep || !offscreen;  // an off-screen --frames run goes as fast as it can
  Uint64 frameStart = SDL_GetPerformanceCounter();
  Uint64 lastStart = frameStart;
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  while (!host.quit && !QuitSignals::Raised() && !app.FramesDone(frames)) {
    SDL_Event e;
    bool queueChecked = false;  // a wait that ran out has just found the queue empty
    bool idle = false;
    if (paced && frames > 0) {
      // Sleep until the next frame is due. While the game moves, events wait for that frame;
      // while it is idle, the first event starts a frame at once.
      idle = pacer.Idle() && !fixedStep;
      double due =
          static_cast<double>(lastStart) / ticksPerSecond + (idle ? pacer.Gap(app.FrameSeconds()) : app.FrameSeconds());
      for (;;) {
        double left = due - static_cast<double>(SDL_GetPerformanceCounter()) / ticksPerSecond;
        if (left <= 0.0005) break;
        queueChecked = !SDL_WaitEventTimeout(&e, static_cast<int>(left * 1000) + 1);
        if (!queueChecked && events.Handle(e)) {
          pacer.InputArrived();
          if (idle) break;
        }
      }
    }
    if (!queueChecked)
      while (SDL_PollEvent(&e))
        if (events.Handle(e)) pacer.InputArrived();
    frameStart = SDL_GetPerformanceCounter();
    float real = static_cast<float>(static_cast<double>(frameStart - lastStart) / ticksPerSecond);
    lastStart = frameStart;
    // After an idle wait the frame takes all of it, so the game's clock keeps real time.
    FrameClock::SetMaxStep(idle ? pacer.LongestStep() : FrameClock::MAX_STEP);
    app.Frame(fixedStep || frames == 0 ? app.FrameSeconds() : real);
    ++frames;
    bool lastFrame = host.quit || QuitSignals::Raised() || app.FramesDone(frames);
    bool screenshot = lastFrame && !options.screenshot.empty();

    if (w.frame) {
      SDL_SetRenderTarget(w.renderer, w.frame);
      SDL_RenderSetClipRect(w.renderer, nullptr);
    } else if (screen.wholeFrame || !screen.DrawsIntoKeptSurface()) {
      ClearToLetterbox(w.renderer);
    }
    // A GPU renderer without its texture keeps nothing: every frame is drawn whole.
    bool whole = screen.wholeFrame || screenshot || (!w.frame && !screen.DrawsIntoKeptSurface());
    Engine::Drawn drawn = engine.Render(canvas, LETTERBOX, whole);
    pacer.FrameDone(drawn.any, engine.SomethingDue());
    if (!drawn.any) continue;  // the window shows this frame already
    screen.wholeFrame = false;
    if (w.frame) {
      SDL_SetRenderTarget(w.renderer, nullptr);
      ClearToLetterbox(w.renderer);
      SDL_RenderCopy(w.renderer, w.frame, nullptr, &screen.Area());
    }
    if (screenshot) {
      screenshotWritten = WriteScreenshot(w.renderer, screen.Area(), options.screenshot);
      if (screenshotWritten) Log::Info("screenshot written to " + options.screenshot);
      else Log::Error("screenshot could not be written to " + options.screenshot + ": " + SDL_GetError());
    }
    SDL_RenderPresent(w.renderer);
    if (!stamped) {
      stamped = true;
      AfterFirstFrame(options, w, pictureCache, audio, lastFrame);
    }
  }
  return screenshotWritten;
}

}  // namespace

int RunWithWindow(const Options& options) {
  const char* chosenDriver = std::getenv("SDL_VIDEODRIVER");
  bool noDisplay = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !chosenDriver;
  if (noDisplay && options.screenshot.empty()) {
    std::fprintf(
        stderr,
        "wordblocks: no display to open a window on; use --headless, or --screenshot FILE to draw off screen\n");
    return 1;
  }
  if (noDisplay) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  bool offscreen = std::getenv("SDL_VIDEODRIVER") && std::string(std::getenv("SDL_VIDEODRIVER")) == "offscreen";
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

  Window w;
  if (!OpenWindow(options, offscreen, w)) return 1;

  SdlAudio audio;  // opens nothing until the first frame is on screen; closed before SDL
  SdlHost host;
  host.audio = &audio;
  SdlCanvas canvas(w.renderer, w.regular, w.bold);
  std::optional<PictureCache> pictureCache;
  if (auto folder = PictureCache::FolderFor(options.dataDir)) {
    pictureCache.emplace(*folder);
    canvas.SetPictureCache(&*pictureCache);
  }
  Fonts::Install(&canvas);
  ScreenArea screen(w, canvas);
  Options sized = options;
  sized.width = screen.Area().w;
  sized.height = screen.Area().h;
  GameApp app(sized, host);
  Engine& engine = app.GetEngine();
  host.renderer = w.renderer;
  host.canvas = &canvas;
  host.engine = &engine;
  EventTranslator events(w, screen, host, engine);

  bool screenshotWritten = RunFrames(options, offscreen, w, screen, events, host, app, canvas, pictureCache, audio);
  engine.Quit();
  Fonts::Install(nullptr);
  // A run asked for a picture has failed when there is none.
  if (!options.screenshot.empty() && !screenshotWritten && app.ExitCode() == 0) return 1;
  return app.ExitCode();
}

}  // namespace wb
