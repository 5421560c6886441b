#pragma once
// One running game: the scene and the frame loop that drives everything in it. A front end
// makes one Engine, builds the scene, then calls Frame and Render once per frame.
//
// Within a frame: input is delivered, components start and update, routines advance, due
// delayed calls run, tweens advance, then destroyed objects are freed and changed
// preferences are written.
#include <memory>

#include "platform/Canvas.h"
#include "platform/DisplayList.h"
#include "platform/EngineServices.h"
#include "platform/Host.h"
#include "platform/Scene.h"

namespace wb {

class Engine {
 public:
  explicit Engine(Host& host);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current();
  /// The services of this game (tweens, routines, delayed calls, input, clock, toast, device).
  EngineServices& Services() { return *services_; }

  Scene& GetScene() { return *scene_; }
  Host& GetHost() { return host_; }

  void Frame(float deltaTime);
  /// Draws the whole screen as it stands (screenshots, tests).
  void Draw(Canvas& canvas);

  /// What Render put on its canvas.
  struct Drawn {
    bool any = false;    ///< false: the screen shows what it showed, nothing needs presenting
    bool whole = false;  ///< the whole screen was drawn, else only `area`
    RectF area;
  };
  /// Draws onto a canvas that keeps its pixels from one frame to the next: nothing when the
  /// frame shows what the last one showed, only the area that changed when that is small, the
  /// whole screen otherwise or when `whole` asks for it (the first frame, after a resize, when
  /// the front end lost its pixels). The screen is first filled with `background`.
  Drawn Render(Canvas& canvas, Color background, bool whole);
  /// Whether something is due that may change the screen without input: a routine, a delayed
  /// call, a tween waiting out its delay, a timeline, a toast, a finger down. A front end whose
  /// frames have stopped changing and that has nothing due may run frames less often, waking
  /// at once for input. (A plain running tween does not count: one that moves anything changes
  /// the frames, and an endless one on a hidden object would keep the game awake for nothing.)
  bool SomethingDue() const;
  /// The application goes to the background (true) or comes back (false).
  void Pause(bool paused);
  void Focus(bool focused);
  /// The application ends: every component hears it, preferences are written, the scene goes.
  void Quit();
  bool Quitting() const { return quitting_; }

 private:
  void Record(DisplayList& list);

  Host& host_;
  std::unique_ptr<EngineServices> services_;  // outlives the scene: its objects' last calls reach it
  std::unique_ptr<Scene> scene_;
  bool quitting_ = false;
  DisplayList shown_, next_;  // what the canvas shows, and this frame's drawing
  bool shownValid_ = false;
  Vec2 shownSize_;
};

/// Draws a scene tree, parents before children, honouring clip rectangles and group alphas.
void DrawScene(Scene& scene, Canvas& canvas);

}  // namespace wb
