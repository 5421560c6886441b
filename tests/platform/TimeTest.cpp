// Routines, delayed calls and the frame clock.
#include <vector>

#include <gtest/gtest.h>

#include "platform/DelayedCalls.h"
#include "platform/FrameClock.h"
#include "platform/Routine.h"
#include "support/EngineFixture.h"

namespace wb {
namespace {

using TimeTest = test::EngineTest;
constexpr float DT = 0.1f;

class Owner : public Component {};

Routine CountFrames(int& frames, int until) {
  while (frames < until) {
    ++frames;
    co_await NextFrame{};
  }
}

Routine WaitThenMark(float seconds, std::vector<double>& marks) {
  co_await WaitSeconds{seconds};
  marks.push_back(FrameClock::Time());
}

Routine WaitForOther(RoutineHandle other, bool& done) {
  co_await other;
  done = true;
}

TEST_F(TimeTest, RoutineAdvancesOncePerFrame) {
  int frames = 0;
  auto handle = Routines::Start(CountFrames(frames, 3));
  EXPECT_EQ(frames, 1);  // the first step runs at once
  Frame(DT);
  EXPECT_EQ(frames, 2);
  Frame(DT);
  Frame(DT);
  EXPECT_EQ(frames, 3);
  EXPECT_FALSE(handle.Running());
}

TEST_F(TimeTest, RoutineWaitsSecondsAndForAnotherRoutine) {
  std::vector<double> marks;
  auto waiter = Routines::Start(WaitThenMark(0.5f, marks));
  bool done = false;
  Routines::Start(WaitForOther(waiter, done));
  Step(0.4f, DT);
  EXPECT_TRUE(marks.empty());
  EXPECT_FALSE(done);
  Step(0.1f, DT);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_NEAR(marks[0], 0.5, 1e-5);
  Frame(DT);
  EXPECT_TRUE(done);
}

TEST_F(TimeTest, RoutineStopsWithItsOwnerOrItsHandle) {
  SceneObject& o = root().AddChild("o");
  auto& owner = o.AddComponent<Owner>();
  int a = 0, b = 0;
  Routines::Start(CountFrames(a, 100), &owner);
  auto hb = Routines::Start(CountFrames(b, 100));
  Frame(DT);
  o.SetActive(false);
  hb.Stop();
  Step(0.5f, DT);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(Routines::RunningCount(), 0);
}

TEST_F(TimeTest, DelayedCallsRunWhenDueInOrderAndCanBeCancelled) {
  std::vector<int> order;
  DelayedCalls::After(0.3f, [&] { order.push_back(3); });
  DelayedCall cancelled = DelayedCalls::After(0.2f, [&] { order.push_back(99); });
  DelayedCalls::After(0.1f, [&] { order.push_back(1); });
  EXPECT_TRUE(cancelled.Pending());
  cancelled.Cancel();
  EXPECT_FALSE(cancelled.Pending());
  Frame(DT);
  EXPECT_EQ(order, (std::vector<int>{1}));
  Step(0.3f, DT);
  EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

TEST_F(TimeTest, FrameClockStepsExactlyAndCapsLongFrames) {
  double start = FrameClock::Time();
  Frame(0.25f);
  EXPECT_FLOAT_EQ(FrameClock::DeltaTime(), FrameClock::MAX_STEP);
  Frame(0.02f);
  EXPECT_NEAR(FrameClock::Time() - start, FrameClock::MAX_STEP + 0.02, 1e-6);
  // Frames spaced out on purpose take their whole gap, up to the raised cap; never less
  // than the usual cap, and a new game starts from it again.
  struct Case {
    float cap, frame, step;
  } cases[] = {{0.6f, 0.5f, 0.5f}, {0.6f, 0.9f, 0.6f}, {0.01f, 0.5f, FrameClock::MAX_STEP}};
  for (const Case& c : cases) {
    FrameClock::SetMaxStep(c.cap);
    Frame(c.frame);
    EXPECT_FLOAT_EQ(FrameClock::DeltaTime(), c.step) << c.cap << " " << c.frame;
  }
  FrameClock::Reset();
  EXPECT_FLOAT_EQ(FrameClock::MaxStep(), FrameClock::MAX_STEP);
}

}  // namespace
}  // namespace wb
