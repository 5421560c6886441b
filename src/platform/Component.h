#pragma once
// A behaviour attached to a scene object. The engine calls the lifecycle hooks in this order:
// Wake (once, when the object is first active in the scene), OnEnable, Start (once, before the
// first Update), Update every frame, OnDisable, and OnDestroy when it is removed. The
// application hooks (pause, focus, quit) reach every live component.
#include <cstdint>
#include <memory>

#include "platform/Ref.h"

namespace wb {

class SceneObject;
class UiRect;
class Scene;
class SceneDrawer;

class Component {
 public:
  Component();
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& Object() const { return *owner_; }
  UiRect& Rect() const;
  Scene& GetScene() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, and its object active in the hierarchy.
  bool ActiveAndEnabled() const;
  bool Destroyed() const { return !life_; }

  /// A handle to this component; empty once it is destroyed.
  template <class Self = Component>
  Ref<Self> Handle() {
    return Ref<Self>(static_cast<Self*>(this), life_);
  }
  const LifeToken& Life() const { return life_; }

  virtual void Wake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update(float deltaTime) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnAppPause(bool paused) {}
  virtual void OnAppFocus(bool focused) {}
  virtual void OnAppQuit() {}

 private:
  friend class SceneObject;
  friend class Scene;
  friend class SceneDrawer;
  SceneObject* owner_ = nullptr;
  std::uint8_t drawRole_ = 0;  // what drawing does with it, worked out on the first draw
  LifeToken life_;
  bool enabled_ = true;
  bool woken_ = false;
  bool started_ = false;
  bool enableSent_ = false;  // OnEnable was called and OnDisable not yet
};

}  // namespace wb
