#pragma once
// One running game: the scene and the frame loop that drives everything in it. A front end
// makes one Engine, builds the scene, then calls Frame and Draw once per frame.
//
// Within a frame: input is delivered, components start and update, routines advance, due
// delayed calls run, tweens advance, then destroyed objects are freed and changed
// preferences are written.
#include <memory>

#include "platform/Canvas.h"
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

  Scene& GetScene() { return *scene_; }
  Host& GetHost() { return host_; }

  void Frame(float deltaTime);
  void Draw(Canvas& canvas);
  /// The application goes to the background (true) or comes back (false).
  void Pause(bool paused);
  void Focus(bool focused);
  /// The application ends: every component hears it, preferences are written, the scene goes.
  void Quit();
  bool Quitting() const { return quitting_; }

 private:
  Host& host_;
  std::unique_ptr<Scene> scene_;
  bool quitting_ = false;
};

/// Draws a scene tree, parents before children, honouring clip rectangles and group alphas.
void DrawScene(Scene& scene, Canvas& canvas);

}  // namespace wb
