#pragma once
// A fresh engine on the headless front end for each test, and exact frame stepping.
#include <memory>

#include <gtest/gtest.h>

#include "frontends/headless/HeadlessHost.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace wb::test {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Clear();
    Prefs::DeleteAll();
    Prefs::Flush();
    engine = std::make_unique<Engine>(host);
    scene().SetScreenSize({720, 1280});
  }
  void TearDown() override { engine.reset(); }

  Scene& scene() { return engine->GetScene(); }
  SceneObject& root() { return scene().Root(); }
  /// Runs whole frames of `dt` seconds until `seconds` have passed.
  void Step(float seconds, float dt = 1.f / 30) {
    int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) engine->Frame(dt);
  }
  void Frame(float dt = 1.f / 30) { engine->Frame(dt); }

  HeadlessHost host;
  std::unique_ptr<Engine> engine;
};

}  // namespace wb::test
