#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Scene.h"
#include "support/EngineFixture.h"

namespace wb {
namespace {

using SceneTest = test::EngineTest;

std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

class Recorder : public Component {
 public:
  explicit Recorder(std::string name) : name_(std::move(name)) {}
  void Wake() override { Calls().push_back(name_ + ".wake"); }
  void OnEnable() override { Calls().push_back(name_ + ".enable"); }
  void Start() override { Calls().push_back(name_ + ".start"); }
  void Update(float) override { Calls().push_back(name_ + ".update"); }
  void OnDisable() override { Calls().push_back(name_ + ".disable"); }
  void OnDestroy() override { Calls().push_back(name_ + ".destroy"); }
  void OnAppPause(bool paused) override { Calls().push_back(name_ + (paused ? ".pause" : ".resume")); }
  void OnAppQuit() override { Calls().push_back(name_ + ".quit"); }

 private:
  std::string name_;
};

class Marker : public Component {};

TEST_F(SceneTest, LifecycleRunsInOrderAndWaitsForTheWholeBuild) {
  Calls().clear();
  scene().Load([](SceneObject& r) {
    SceneObject& a = r.AddChild("a");
    a.AddComponent<Recorder>("a");
    a.AddChild("b").AddComponent<Recorder>("b");
    Calls().push_back("built");
  });
  Frame();
  Frame();
  std::vector<std::string> expected{"built",   "a.wake",   "a.enable", "b.wake",   "b.enable", "a.start",
                                    "b.start", "a.update", "b.update", "a.update", "b.update"};
  EXPECT_EQ(Calls(), expected);
}

TEST_F(SceneTest, AHeldWakeLetsTheBuildWaitUntilItIsReleasedOnce) {
  Calls().clear();
  scene().HoldWake();
  scene().Load([](SceneObject& r) { r.AddChild("a").AddComponent<Recorder>("a"); });
  scene().Root().Find("a")->AddChild("b").AddComponent<Recorder>("b");  // added after the build
  EXPECT_EQ(Calls(), std::vector<std::string>{}) << "nothing wakes while the wake is held";
  scene().ReleaseWake();
  scene().ReleaseWake();  // a second release wakes nothing twice
  Frame();
  std::vector<std::string> expected{"a.wake",  "a.enable", "b.wake",   "b.enable",
                                    "a.start", "b.start",  "a.update", "b.update"};
  EXPECT_EQ(Calls(), expected);
}

TEST_F(SceneTest, InactiveObjectsWakeWhenFirstShownAndDisableWhenHidden) {
  Calls().clear();
  SceneObject& o = root().AddChild("o");
  o.SetActive(false);
  o.AddComponent<Recorder>("o");
  EXPECT_TRUE(Calls().empty());
  o.SetActive(true);
  Frame();
  o.SetActive(false);
  Frame();
  engine->Pause(true);
  std::vector<std::string> expected{"o.wake", "o.enable", "o.start", "o.update", "o.disable", "o.pause"};
  EXPECT_EQ(Calls(), expected);
}

TEST_F(SceneTest, ComponentsAreFoundInHierarchyOrderInactiveIncluded) {
  SceneObject& top = root().AddChild("top");
  SceneObject& first = top.AddChild("first");
  SceneObject& deep = first.AddChild("deep");
  SceneObject& second = top.AddChild("second");
  auto& m1 = first.AddComponent<Marker>();
  auto& m2 = deep.AddComponent<Marker>();
  auto& m3 = second.AddComponent<Marker>();
  first.SetActive(false);
  EXPECT_EQ(top.GetComponentsInChildren<Marker>(true), (std::vector<Marker*>{&m1, &m2, &m3}));
  EXPECT_EQ(top.GetComponentsInChildren<Marker>(false), (std::vector<Marker*>{&m3}));
  EXPECT_EQ(top.GetComponentInChildren<Marker>(true), &m1);
  EXPECT_EQ(deep.GetComponentInParent<Marker>(), &m2);
  EXPECT_EQ(scene().FindObject("deep"), &deep);
  EXPECT_EQ(top.Find("first/deep"), &deep);
}

TEST_F(SceneTest, DestroyedObjectsReadEmptyAtOnceAndGoAtTheFramesEnd) {
  Calls().clear();
  SceneObject& o = root().AddChild("o");
  auto& recorder = o.AddComponent<Recorder>("o");
  SceneObject& child = o.AddChild("child");
  Ref<SceneObject> handle = o.Handle();
  Ref<SceneObject> childHandle = child.Handle();
  Ref<Recorder> component = recorder.Handle<Recorder>();
  o.Destroy();
  EXPECT_FALSE(handle);
  EXPECT_FALSE(childHandle);
  EXPECT_FALSE(component);
  EXPECT_EQ(root().ChildCount(), 0);
  Frame();  // freed here; nothing may update it
  std::vector<std::string> expected{"o.wake", "o.enable", "o.disable", "o.destroy"};
  EXPECT_EQ(Calls(), expected);
}

TEST_F(SceneTest, TemplateCopiesWakeOnlyWhenWhole) {
  Calls().clear();
  Template tmpl = [](SceneObject& parent) -> SceneObject& {
    SceneObject& o = parent.AddChild("block");
    o.AddComponent<Recorder>("block");
    Calls().push_back("made");
    return o;
  };
  SceneObject& made = scene().Instantiate(tmpl, root());
  EXPECT_EQ(made.Parent(), &root());
  EXPECT_EQ(Calls(), (std::vector<std::string>{"made", "block.wake", "block.enable"}));
}

TEST_F(SceneTest, QuitReachesEveryLiveComponent) {
  Calls().clear();
  root().AddChild("a").AddComponent<Recorder>("a");
  SceneObject& hidden = root().AddChild("hidden");
  hidden.AddComponent<Recorder>("hidden");
  hidden.SetActive(false);  // woke and was disabled: still alive
  engine->Quit();
  EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "a.quit"), 1);
  EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "hidden.quit"), 1);
}

}  // namespace
}  // namespace wb
