#include "platform/Scene.h"

#include <algorithm>

namespace wb {

Scene::Scene() : root_(std::make_unique<SceneObject>(*this, "Screen")) {
  auto& rect = root_->Rect();
  rect.pivot = {0, 0};
  rect.anchoredPosition = {0, 0};
  rect.sizeDelta = {720, 1280};
}

Scene::~Scene() {
  // Tear down without running hooks on half-destroyed neighbours: the objects simply go.
  root_.reset();
  deadObjects_.clear();
  deadComponents_.clear();
}

void Scene::SetScreenSize(Vec2 pixels) { root_->Rect().sizeDelta = pixels; }

void Scene::Load(const std::function<void(SceneObject& root)>& builder) {
  ++wakeSuspended_;
  builder(*root_);
  --wakeSuspended_;
  if (!WakeSuspended()) root_->SendActivation(true);
}

SceneObject& Scene::Instantiate(const Template& tmpl, SceneObject& parent) {
  ++wakeSuspended_;
  SceneObject& made = tmpl(parent);
  --wakeSuspended_;
  if (!WakeSuspended() && made.ActiveInHierarchy()) made.SendActivation(true);
  return made;
}

void Scene::Unload() {
  std::vector<SceneObject*> doomed;
  for (auto& child : root_->Children())
    if (!child->KeptAcrossScenes()) doomed.push_back(child.get());
  for (auto* o : doomed) o->Destroy();
}

SceneObject* Scene::FindObject(const std::string& name) const {
  std::vector<const SceneObject*> stack{root_.get()};
  while (!stack.empty()) {
    const SceneObject* o = stack.back();
    stack.pop_back();
    if (o->Name() == name && o != root_.get()) return const_cast<SceneObject*>(o);
    auto& children = o->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(it->get());
  }
  return nullptr;
}

void Scene::QueueStart(Component& component) {
  if (!component.started_) pendingStart_.push_back(component.Handle());
}

void Scene::Update(float deltaTime) {
  // Start runs before the first Update; a Start may enable more components, which start too.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i].Get();
    if (!c || c->started_ || !c->ActiveAndEnabled()) continue;
    c->started_ = true;
    c->Start();
  }
  pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                     [](const Ref<Component>& r) { return !r || r->started_; }),
                      pendingStart_.end());

  updateList_.clear();
  root_->CollectComponents(updateList_, false);
  // A component destroyed by an earlier Update stays in memory until the end of the frame
  // (FlushDestroyed), so the list's pointers stay good; the destroyed ones are skipped.
  for (Component* c : updateList_)
    if (!c->Destroyed() && c->started_ && c->ActiveAndEnabled()) c->Update(deltaTime);
}

void Scene::FlushDestroyed() {
  // Freeing may destroy more (a destructor never runs hooks), so loop until quiet.
  while (!deadObjects_.empty() || !deadComponents_.empty()) {
    auto objects = std::move(deadObjects_);
    auto components = std::move(deadComponents_);
    deadObjects_.clear();
    deadComponents_.clear();
  }
}

void Scene::Bury(std::unique_ptr<SceneObject> object) { deadObjects_.push_back(std::move(object)); }
void Scene::Bury(std::unique_ptr<Component> component) { deadComponents_.push_back(std::move(component)); }

void Scene::ForEachComponent(const std::function<void(Component&)>& fn) {
  std::vector<Component*> all;
  root_->CollectComponents(all, true);
  std::vector<Ref<Component>> live;
  live.reserve(all.size());
  for (auto* c : all) live.push_back(c->Handle());
  for (auto& ref : live)
    if (auto* c = ref.Get(); c && c->woken_) fn(*c);
}

void Scene::SendAppPause(bool paused) {
  ForEachComponent([&](Component& c) { c.OnAppPause(paused); });
}
void Scene::SendAppFocus(bool focused) {
  ForEachComponent([&](Component& c) { c.OnAppFocus(focused); });
}
void Scene::SendAppQuit() {
  ForEachComponent([&](Component& c) { c.OnAppQuit(); });
}

int Scene::ObjectCount() const {
  int count = 0;
  std::vector<const SceneObject*> stack{root_.get()};
  while (!stack.empty()) {
    auto* o = stack.back();
    stack.pop_back();
    ++count;
    for (auto& c : o->Children()) stack.push_back(c.get());
  }
  return count;
}

}  // namespace wb
