#pragma once
// The scene: one tree of objects under a root that covers the screen. It runs the lifecycle
// of every component, creates objects from templates and destroys them at the frame's end.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/SceneObject.h"

namespace wb {

/// A template builds an object tree under the given parent and returns its top object.
using Template = std::function<SceneObject&(SceneObject& parent)>;

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  /// The object that covers the whole screen; its size is the screen in pixels.
  SceneObject& Root() { return *root_; }
  void SetScreenSize(Vec2 pixels);
  Vec2 ScreenSize() const { return root_->Rect().sizeDelta; }

  /// Builds a scene under the root. Nothing wakes until the builder has finished, so
  /// components may refer to objects made later in the same build.
  void Load(const std::function<void(SceneObject& root)>& builder);
  /// Holds the waking of what is built until ReleaseWake: a front end that starts in steps
  /// (the browser, which must not hold its page for long) builds the scene in one and wakes
  /// it in the next.
  void HoldWake();
  /// Wakes what was built while the wake was held (once; nothing if it was not held).
  void ReleaseWake();
  /// Creates a copy of a template under `parent`; it wakes once it is whole.
  SceneObject& Instantiate(const Template& tmpl, SceneObject& parent);
  /// Destroys every object under the root that is not kept across scenes.
  void Unload();

  /// The first live component of type T in hierarchy order.
  template <class T>
  T* FindAnyComponent(bool includeInactive = true) const {
    return root_->GetComponentInChildren<T>(includeInactive);
  }
  /// The first object of that name in hierarchy order, inactive ones included.
  SceneObject* FindObject(const std::string& name) const;

  /// Start for components enabled since the last frame, then Update for every active one.
  void Update(float deltaTime);
  /// Frees what was destroyed during the frame.
  void FlushDestroyed();
  void SendAppPause(bool paused);
  void SendAppFocus(bool focused);
  void SendAppQuit();

  int ObjectCount() const;

 private:
  friend class SceneObject;
  friend class Component;
  bool WakeSuspended() const { return wakeSuspended_ > 0; }
  void QueueStart(Component& component);
  void Bury(std::unique_ptr<SceneObject> object);
  void Bury(std::unique_ptr<Component> component);
  void ForEachComponent(const std::function<void(Component&)>& fn);

  std::unique_ptr<SceneObject> root_;
  int wakeSuspended_ = 0;
  bool wakeHeld_ = false;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Component*> updateList_;
  std::vector<std::unique_ptr<SceneObject>> deadObjects_;
  std::vector<std::unique_ptr<Component>> deadComponents_;
};

}  // namespace wb
