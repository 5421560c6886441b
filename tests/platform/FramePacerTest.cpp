// How often the front ends run frames: the full rate while anything moves, a few a second once
// the screen is still, and back at once.
#include <string>

#include <gtest/gtest.h>

#include "platform/FramePacer.h"

namespace wb {
namespace {

// Each character one frame: '.' drew nothing, 'd' drew, '!' something due, 'i' input came.
FramePacer Pace(const std::string& frames) {
  FramePacer pacer;
  for (char f : frames) {
    if (f == 'i') pacer.InputArrived();
    else pacer.FrameDone(f == 'd', f == '!');
  }
  return pacer;
}

TEST(FramePacer, IdlesOnlyWhenTheScreenIsStillAndNothingIsDue) {
  struct Case {
    const char* what;
    std::string frames;
    bool idle;
  };
  const std::string still(15, '.');
  const Case cases[] = {
      {"a fresh start runs at the full rate", "", false},
      {"half a second of still frames", still, true},
      {"one still frame short of it", std::string(14, '.'), false},
      {"a lone change now and then (the time bar's pixel)", "...d...d...d...d...d", true},
      {"the time bar of a dense screen, a pixel every few frames", "..d..d..d..d..d..d..d..d", true},
      {"something moving: changes frame after frame", still + "dd", false},
      {"something due keeps the full rate", still + "!", false},
      {"and again idle once it is over", still + "!" + still, true},
      {"input wakes it at once", still + "i", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Pace(c.frames).Idle(), c.idle) << c.what;
}

TEST(FramePacer, AnIdleFrameTakesTheWholeWait) {
  FramePacer moving = Pace("dd");
  EXPECT_FLOAT_EQ(moving.Gap(1.f / 30), 1.f / 30);
  EXPECT_FLOAT_EQ(moving.LongestStep(), FrameClock::MAX_STEP);
  FramePacer idle = Pace(std::string(15, '.'));
  EXPECT_FLOAT_EQ(idle.Gap(1.f / 30), FramePacer::IDLE_FRAME_SECONDS);
  // The clock must be able to take the whole gap, or the time bar would run slow while idle.
  EXPECT_GE(idle.LongestStep(), FramePacer::IDLE_FRAME_SECONDS);
  FrameClock::Reset();
  FrameClock::SetMaxStep(idle.LongestStep());
  FrameClock::Advance(FramePacer::IDLE_FRAME_SECONDS);
  EXPECT_FLOAT_EQ(FrameClock::DeltaTime(), FramePacer::IDLE_FRAME_SECONDS);
  FrameClock::SetMaxStep(moving.LongestStep());
  FrameClock::Advance(1.f);  // a stall without the idle allowance is still cut short
  EXPECT_FLOAT_EQ(FrameClock::DeltaTime(), FrameClock::MAX_STEP);
  FrameClock::Reset();
}

}  // namespace
}  // namespace wb
