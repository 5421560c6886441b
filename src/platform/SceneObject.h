#pragma once
// A node of the scene tree: a name, a rectangle, components and children. The scene owns it;
// destruction is deferred to the end of the frame, and Refs to it read empty at once.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/UiRect.h"

namespace wb {

class Scene;

class SceneObject {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Scene& GetScene() const { return scene_; }
  UiRect& Rect() { return rect_; }
  const UiRect& Rect() const { return rect_; }

  // --- hierarchy -------------------------------------------------------------------------
  SceneObject* Parent() const { return parent_; }
  const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  SceneObject& Child(int index) const { return *children_.at(index); }
  /// Creates a new child at the end of the children (drawn on top of its siblings).
  SceneObject& AddChild(std::string name);
  /// Moves this object under `newParent`; with keepWorldPosition its screen position stays.
  void SetParent(SceneObject& newParent, bool keepWorldPosition = true);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  /// A direct child by name, or a path of names separated by '/'.
  SceneObject* Find(const std::string& path) const;
  bool IsDescendantOf(const SceneObject& ancestor) const;

  // --- activity --------------------------------------------------------------------------
  void SetActive(bool active);
  bool ActiveSelf() const { return active_; }
  bool ActiveInHierarchy() const;

  // --- components ------------------------------------------------------------------------
  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  /// The first T on this object or below it, depth first, parents first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = true) const;
  /// The first T on this object or on an ancestor.
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  void RemoveComponent(Component& component);

  // --- lifetime --------------------------------------------------------------------------
  /// Destroys this object and everything below it at the end of the frame.
  void Destroy();
  bool Destroyed() const { return !life_; }
  Ref<SceneObject> Handle() { return Ref<SceneObject>(this, life_); }
  const LifeToken& Life() const { return life_; }
  /// Survives a scene unload (the root and the managers).
  void KeepAcrossScenes() { keepAcrossScenes_ = true; }
  bool KeptAcrossScenes() const { return keepAcrossScenes_; }

 private:
  friend class Scene;
  friend class Component;
  Component& Attach(std::unique_ptr<Component> component);
  template <class T>
  void CollectComponents(std::vector<T*>& out, bool includeInactive) const;
  // Lifecycle propagation, called by the scene.
  void SendActivation(bool nowActive);
  void MarkDestroyed();

  Scene& scene_;
  std::string name_;
  UiRect rect_;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  LifeToken life_;
  bool active_ = true;
  bool keepAcrossScenes_ = false;
};

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *component;
  Attach(std::move(component));
  return ref;
}

template <class T>
T* SceneObject::GetComponent() const {
  for (auto& c : components_)
    if (c->life_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
void SceneObject::CollectComponents(std::vector<T*>& out, bool includeInactive) const {
  if (Destroyed() || (!includeInactive && !active_)) return;
  for (auto& c : components_) {
    if (!c->life_) continue;
    if constexpr (std::is_same_v<T, Component>) out.push_back(c.get());
    else if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  for (auto& child : children_) child->CollectComponents(out, includeInactive);
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !ActiveInHierarchy()) return nullptr;
  std::vector<T*> found;
  CollectComponents(found, includeInactive);
  return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  if (includeInactive || ActiveInHierarchy()) CollectComponents(found, includeInactive);
  return found;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (auto* t = o->GetComponent<T>()) return t;
  return nullptr;
}

}  // namespace wb
