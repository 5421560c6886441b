#include <vector>

#include <gtest/gtest.h>

#include "platform/Graphic.h"
#include "platform/Tween.h"
#include "support/EngineFixture.h"

namespace wb {
namespace {

using TweenTest = test::EngineTest;
constexpr float DT = 0.05f;

TEST_F(TweenTest, ValueTweenReachesItsEndAtItsDurationAndCompletesOnce) {
  float value = 0;
  int completed = 0;
  Tweens::Float([&] { return value; }, [&](float v) { value = v; }, 10, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
    ++completed;
  });
  Step(0.5f, DT);
  EXPECT_NEAR(value, 5, 1e-3);
  Step(0.5f, DT);
  EXPECT_FLOAT_EQ(value, 10);
  Step(0.5f, DT);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Tweens::RunningCount(), 0);
}

TEST_F(TweenTest, EasingCurvesKeepTheirEnds) {
  for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::InOutQuart, Ease::OutBack, Ease::InOutSine, Ease::Default}) {
    EXPECT_FLOAT_EQ(Evaluate(e, 0), 0);
    EXPECT_FLOAT_EQ(Evaluate(e, 1), 1);
  }
  EXPECT_FLOAT_EQ(Evaluate(Ease::InOutQuart, 0.5f), 0.5f);
  EXPECT_LT(Evaluate(Ease::InOutQuart, 0.25f), 0.25f);
}

TEST_F(TweenTest, DelayHoldsTheStartValueUntilItEnds) {
  float value = 1;
  Tweens::Float([&] { return value; }, [&](float v) { value = v; }, 0, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
  Step(0.45f, DT);
  EXPECT_FLOAT_EQ(value, 1);
  Step(0.3f, DT);
  EXPECT_NEAR(value, 0.5f, 0.11f);
}

TEST_F(TweenTest, SequenceRunsAppendJoinWaitAndCallbacksInTime) {
  Vec2 scale{1, 1};
  float alpha = 1;
  std::vector<float> callbackTimes;
  float clock = 0;
  auto seq = Tweens::NewSequence();
  seq.Append(Tweens::Vector([&] { return scale; }, [&](Vec2 v) { scale = v; }, {2, 2}, 0.2f).SetEase(Ease::Linear));
  seq.Join(Tweens::Float([&] { return alpha; }, [&](float v) { alpha = v; }, 0, 0.4f).SetEase(Ease::Linear));
  seq.AppendInterval(0.2f);
  seq.AppendCallback([&] { callbackTimes.push_back(clock); });
  EXPECT_NEAR(seq.Duration(), 0.6f, 1e-5);
  for (int i = 0; i < 4; ++i) {
    clock += DT;
    Frame(DT);
  }
  EXPECT_NEAR(scale.x, 2, 1e-4);   // the first step is done at 0.2 s
  EXPECT_NEAR(alpha, 0.5f, 1e-4);  // the joined one runs alongside
  for (int i = 0; i < 10; ++i) {
    clock += DT;
    Frame(DT);
  }
  ASSERT_EQ(callbackTimes.size(), 1u);
  EXPECT_NEAR(callbackTimes[0], 0.6f, DT + 1e-4);
  EXPECT_FLOAT_EQ(alpha, 0);
}

TEST_F(TweenTest, ASecondStepOnTheSamePropertyStartsWhereTheFirstEnded) {
  Vec2 scale{1, 1};
  auto seq = Tweens::NewSequence();
  seq.Append(Tweens::Vector([&] { return scale; }, [&](Vec2 v) { scale = v; }, {1.2f, 1.2f}, 0.1f));
  seq.Append(Tweens::Vector([&] { return scale; }, [&](Vec2 v) { scale = v; }, {0, 0}, 0.2f).SetEase(Ease::Linear));
  Step(0.2f, DT);
  EXPECT_NEAR(scale.x, 0.6f, 1e-3);
  Step(0.2f, DT);
  EXPECT_FLOAT_EQ(scale.x, 0);
}

TEST_F(TweenTest, KeptTimelinePlaysBackwardsToItsStartAndForwardAgain) {
  float alpha = 0;
  auto seq = Tweens::NewSequence();
  seq.Join(Tweens::Float([&] { return alpha; }, [&](float v) { alpha = v; }, 0.35f, 0.35f));
  seq.SetEase(Ease::InOutQuart).SetAutoKill(false).Pause();
  Step(0.5f, DT);
  EXPECT_FLOAT_EQ(alpha, 0);  // paused until asked
  seq.Rewind();
  seq.PlayForward();
  Step(0.5f, DT);
  EXPECT_FLOAT_EQ(alpha, 0.35f);
  EXPECT_TRUE(seq.IsActive());  // kept for the next opening
  seq.PlayBackwards();
  Step(0.2f, DT);
  EXPECT_GT(alpha, 0);
  EXPECT_LT(alpha, 0.35f);
  Step(0.3f, DT);
  EXPECT_FLOAT_EQ(alpha, 0);
  seq.Rewind();
  seq.PlayForward();
  Step(0.5f, DT);
  EXPECT_FLOAT_EQ(alpha, 0.35f);
}

TEST_F(TweenTest, KillWithAndWithoutCompletion) {
  struct Case {
    bool complete;
    float value;
    int completions;
  } cases[] = {{false, 0.5f, 0}, {true, 1.0f, 1}};
  for (auto& c : cases) {
    float value = 0;
    int completions = 0;
    Tween t =
        Tweens::Float([&] { return value; }, [&](float v) { value = v; }, 1, 1).SetEase(Ease::Linear).OnComplete([&] {
          ++completions;
        });
    Step(0.5f, DT);
    t.Kill(c.complete);
    Step(1, DT);
    EXPECT_NEAR(value, c.value, 1e-4);
    EXPECT_EQ(completions, c.completions);
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(TweenTest, EndlessYoyoGoesThereAndBack) {
  float v = 1;
  Tween t = Tweens::Float([&] { return v; }, [&](float x) { v = x; }, 2, 0.8f)
                .SetLoops(-1, LoopType::Yoyo)
                .SetEase(Ease::Linear);
  Step(0.8f, DT);
  EXPECT_NEAR(v, 2, 1e-3);
  Step(0.4f, DT);
  EXPECT_NEAR(v, 1.5f, 1e-3);
  Step(0.4f, DT);
  EXPECT_NEAR(v, 1, 1e-3);
  Step(8, DT);
  EXPECT_TRUE(t.IsPlaying());
}

TEST_F(TweenTest, RewindPutsTheTargetBackAndKillingTheTargetKillsTheTween) {
  SceneObject& o = root().AddChild("o");
  o.Rect().localScale = {1, 1};
  Tween t = Tweens::Scale(o.Rect(), 3, 1).SetEase(Ease::Linear);
  Step(0.5f, DT);
  t.Rewind();
  EXPECT_FLOAT_EQ(o.Rect().localScale.x, 1);
  t.Play();
  Step(0.2f, DT);
  o.Destroy();
  Frame(DT);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ColourAndAlphaTweensKeepTheOtherChannels) {
  SceneObject& o = root().AddChild("o");
  Image& image = o.AddComponent<Image>();
  image.SetColor(Color(0.2f, 0.4f, 0.6f, 1));
  Tweens::Alpha(image, 0, 0.2f);
  Step(0.3f, DT);
  EXPECT_EQ(image.GetColor(), Color(0.2f, 0.4f, 0.6f, 0));
}

}  // namespace
}  // namespace wb
