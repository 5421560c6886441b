#include "platform/SceneObject.h"

#include <algorithm>

#include "platform/Scene.h"

namespace wb {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), rect_(*this), life_(std::make_shared<const bool>(true)) {}

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::AddChild(std::string name) {
  auto child = std::make_unique<SceneObject>(scene_, std::move(name));
  child->parent_ = this;
  children_.push_back(std::move(child));
  return *children_.back();
}

void SceneObject::SetParent(SceneObject& newParent, bool keepWorldPosition) {
  if (&newParent == parent_ || !parent_ || newParent.IsDescendantOf(*this) || &newParent == this) {
    if (&newParent == parent_) SetAsLastSibling();
    return;
  }
  Vec2 world = rect_.WorldPosition();
  Vec2 worldScale = rect_.WorldScale();
  bool wasActive = ActiveInHierarchy();
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
  std::unique_ptr<SceneObject> self = std::move(*it);
  siblings.erase(it);
  parent_ = &newParent;
  newParent.children_.push_back(std::move(self));
  if (keepWorldPosition) {
    Vec2 parentScale = newParent.Rect().WorldScale();
    rect_.localScale = {parentScale.x != 0 ? worldScale.x / parentScale.x : 1,
                        parentScale.y != 0 ? worldScale.y / parentScale.y : 1};
    rect_.SetWorldPosition(world);
  }
  bool nowActive = ActiveInHierarchy();
  if (wasActive != nowActive) SendActivation(nowActive);
}

int SceneObject::SiblingIndex() const {
  if (!parent_) return 0;
  auto& siblings = parent_->children_;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return 0;
}

void SceneObject::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  int from = SiblingIndex();
  index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  auto self = std::move(siblings[from]);
  siblings.erase(siblings.begin() + from);
  siblings.insert(siblings.begin() + index, std::move(self));
}

void SceneObject::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(parent_->ChildCount() - 1);
}

SceneObject* SceneObject::Find(const std::string& path) const {
  auto slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (auto& child : children_) {
    if (child->name_ != head) continue;
    if (slash == std::string::npos) return child.get();
    if (auto* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
  for (auto* o = parent_; o; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

bool SceneObject::ActiveInHierarchy() const {
  for (auto* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return life_ != nullptr;
}

void SceneObject::SetActive(bool active) {
  if (active_ == active || Destroyed()) return;
  bool parentActive = !parent_ || parent_->ActiveInHierarchy();
  active_ = active;
  if (parentActive) SendActivation(active);
}

void SceneObject::SendActivation(bool nowActive) {
  if (scene_.WakeSuspended() || Destroyed()) return;
  if (nowActive && !active_) return;
  // Components first, then children: the hierarchy order.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->life_) continue;
    if (nowActive) {
      if (!c->woken_) {
        c->woken_ = true;
        c->Wake();
        if (Destroyed() || !active_) return;  // Wake may destroy or hide its own object
      }
      if (c->enabled_ && !c->enableSent_ && c->life_) {
        c->enableSent_ = true;
        c->OnEnable();
        scene_.QueueStart(*c);
      }
    } else if (c->enableSent_) {
      c->enableSent_ = false;
      c->OnDisable();
    }
  }
  for (size_t i = 0; i < children_.size(); ++i) {
    SceneObject* child = children_[i].get();
    if (child->active_) child->SendActivation(nowActive);
  }
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
  component->owner_ = this;
  components_.push_back(std::move(component));
  Component& c = *components_.back();
  if (!scene_.WakeSuspended() && ActiveInHierarchy()) {
    c.woken_ = true;
    c.Wake();
    if (c.life_ && c.enabled_ && ActiveInHierarchy()) {
      c.enableSent_ = true;
      c.OnEnable();
      scene_.QueueStart(c);
    }
  }
  return c;
}

void SceneObject::RemoveComponent(Component& component) {
  auto it = std::find_if(components_.begin(), components_.end(), [&](auto& c) { return c.get() == &component; });
  if (it == components_.end() || !component.life_) return;
  if (component.enableSent_) {
    component.enableSent_ = false;
    component.OnDisable();
  }
  if (component.woken_) component.OnDestroy();
  component.life_.reset();
  // Find again: the hooks may have added components.
  it = std::find_if(components_.begin(), components_.end(), [&](auto& c) { return c.get() == &component; });
  scene_.Bury(std::move(*it));
  components_.erase(it);
}

void SceneObject::MarkDestroyed() {
  if (Destroyed()) return;
  for (auto& child : children_) child->MarkDestroyed();
  for (auto& c : components_) {
    if (!c->life_) continue;
    if (c->enableSent_) {
      c->enableSent_ = false;
      c->OnDisable();
    }
    if (c->woken_) c->OnDestroy();
    c->life_.reset();
  }
  life_.reset();
}

void SceneObject::Destroy() {
  if (Destroyed()) return;
  MarkDestroyed();
  if (!parent_) return;  // the root is never destroyed this way
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
  if (it == siblings.end()) return;
  std::unique_ptr<SceneObject> self = std::move(*it);
  siblings.erase(it);
  scene_.Bury(std::move(self));
}

}  // namespace wb
