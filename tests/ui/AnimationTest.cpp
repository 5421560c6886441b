// Frame animations and the drifting two-tile background, stepped through exact frame times.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Graphic.h"
#include "platform/Random.h"
#include "support/EngineFixture.h"
#include "ui/ScrollingImage.h"
#include "ui/SpriteAnimation.h"

namespace wb {
namespace {

using Type = SpriteAnimation::AnimationType;

class SpriteAnimationTest : public test::EngineTest {
 protected:
  /// An animation on an object with `renderers` image elements (the object's own and children).
  SpriteAnimation& Make(SpriteAnimation::Settings settings, int renderers = 1) {
    scene().Load([&](SceneObject& r) {
      SceneObject& o = r.AddChild("Animated");
      o.AddComponent<RawImage>();
      for (int i = 1; i < renderers; ++i) o.AddChild("Layer" + std::to_string(i)).AddComponent<RawImage>();
      animation = &o.AddComponent<SpriteAnimation>();
      animation->SetSettings(std::move(settings));
    });
    return *animation;
  }
  static SpriteAnimation::Settings Frames(int count, Type type) {
    SpriteAnimation::Settings s;
    for (int i = 0; i < count; ++i) s.textures.push_back("Trophy/trophy0" + std::to_string(i + 1));
    s.animationType = type;
    s.playOnAwake = true;
    return s;
  }
  std::string Shown(int renderer = 0) const { return animation->Renderer(renderer)->Picture(); }

  SpriteAnimation* animation = nullptr;
};

TEST_F(SpriteAnimationTest, FramesFollowTheirOrderForEachKindOfAnimation) {
  struct Case {
    const char* name;
    int frames;
    Type type;
    std::vector<int> shown;  // the frame after each further frameDuration
    bool playingAtEnd;
  } cases[] = {
      {"loop", 3, Type::Loop, {0, 1, 2, 0, 1, 2, 0}, true},
      {"ping-pong", 3, Type::PingPong, {0, 1, 2, 1, 0, 1, 2}, true},
      {"once", 3, Type::Once, {0, 1, 2, 2, 2}, false},
      {"ping-pong of two", 2, Type::PingPong, {0, 1, 0, 1, 0}, true},
      {"ping-pong of one stays", 1, Type::PingPong, {0, 0, 0}, true},
      {"loop of one stays", 1, Type::Loop, {0, 0, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpriteAnimation& a = Make(Frames(c.frames, c.type));
    std::vector<int> shown{a.FrameIndex()};
    for (size_t i = 1; i < c.shown.size(); ++i) {
      a.Update(a.GetSettings().frameDuration);
      shown.push_back(a.FrameIndex());
      EXPECT_EQ(Shown(), a.GetSettings().textures[a.FrameIndex()]);
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(a.IsPlaying(), c.playingAtEnd);
    a.Object().Destroy();
    Frame();
  }
}

TEST_F(SpriteAnimationTest, OneStepAFrameAtMostAndTheRestWaitsInTheTimer) {
  SpriteAnimation& a = Make(Frames(3, Type::Loop));
  a.Update(1.9f);
  EXPECT_EQ(a.FrameIndex(), 0);
  a.Update(3.1f);  // 5 s in all: one step now...
  EXPECT_EQ(a.FrameIndex(), 1);
  EXPECT_FLOAT_EQ(a.Timer(), 3);
  a.Update(0);  // ...and the next one at the next frame
  EXPECT_EQ(a.FrameIndex(), 2);
  EXPECT_FLOAT_EQ(a.Timer(), 1);
}

TEST_F(SpriteAnimationTest, RandomFramesStayInRangeAndComeFromTheSharedSource) {
  Random::Seed(3);
  SpriteAnimation& a = Make(Frames(3, Type::Random));
  auto draws = Random::Draws();
  std::vector<int> seen(3, 0);
  for (int i = 0; i < 60; ++i) {
    a.Update(2);
    ASSERT_GE(a.FrameIndex(), 0);
    ASSERT_LT(a.FrameIndex(), 3);
    ++seen[a.FrameIndex()];
  }
  EXPECT_EQ(Random::Draws() - draws, 60u);
  for (int n : seen) EXPECT_GT(n, 0);
}

TEST_F(SpriteAnimationTest, ACrossFadeHandsTheNextFrameToTheNextImageElement) {
  auto settings = Frames(3, Type::Loop);
  settings.useFade = true;
  SpriteAnimation& a = Make(settings, 2);
  a.Renderer(1)->SetColor({1, 1, 1, 0});
  EXPECT_EQ(Shown(0), settings.textures[0]);
  a.Update(2);
  EXPECT_EQ(a.RendererIndex(), 1);
  EXPECT_EQ(Shown(1), settings.textures[1]);
  EXPECT_EQ(Shown(0), settings.textures[0]);  // the old frame stays while it fades out
  Step(settings.fadeDuration + 0.1f);
  EXPECT_FLOAT_EQ(a.Renderer(0)->GetColor().a, 0);
  EXPECT_FLOAT_EQ(a.Renderer(1)->GetColor().a, 1);
  a.Update(2);
  EXPECT_EQ(a.RendererIndex(), 0);
  EXPECT_EQ(Shown(0), settings.textures[2]);
}

TEST_F(SpriteAnimationTest, NativeSizeAndStartFrame) {
  auto settings = Frames(3, Type::Loop);
  settings.setNativeSize = true;
  settings.startFrameIndex = 2;
  SpriteAnimation& a = Make(settings);
  EXPECT_EQ(a.FrameIndex(), 2);
  EXPECT_EQ(a.Renderer(0)->Rect().Size(), (Vec2{200, 240}));
}

TEST_F(SpriteAnimationTest, NothingToShowDoesNotStart) {
  SpriteAnimation& empty = Make(Frames(0, Type::Loop));
  EXPECT_FALSE(empty.IsPlaying());
  empty.Update(10);
  empty.Object().Destroy();
  Frame();

  scene().Load([&](SceneObject& r) {  // frames but no image element to show them on
    animation = &r.AddChild("Bare").AddComponent<SpriteAnimation>();
    animation->SetSettings(Frames(3, Type::Loop));
  });
  EXPECT_FALSE(animation->IsPlaying());
  animation->Update(10);

  auto settings = Frames(3, Type::Loop);  // a start frame beyond the frames starts at the last
  settings.startFrameIndex = 7;
  EXPECT_EQ(Make(settings).FrameIndex(), 2);
}

class ScrollingImageTest : public test::EngineTest {
 protected:
  void Make(float speed) {
    scene().Load([&](SceneObject& r) {
      SceneObject& strip = r.AddChild("Strip");
      a = &strip.AddChild("TileA");
      b = &strip.AddChild("TileB");
      for (SceneObject* t : {a, b}) t->Rect().Place({0, 0}, {0, 0}, {100, 50}, {0, 0});
      b->Rect().anchoredPosition = {40, 30};
      scroller = &strip.AddComponent<ScrollingImage>();
      scroller->SetTiles(a, b);
      scroller->SetMoveSpeed(speed);
      scroller->SetPlayOnAwake(true);
    });
  }
  SceneObject* a = nullptr;
  SceneObject* b = nullptr;
  ScrollingImage* scroller = nullptr;
};

TEST_F(ScrollingImageTest, TheTilesLeapfrogForeverOnTheSecondTilesRow) {
  Make(10);
  EXPECT_FLOAT_EQ(scroller->Width(), 100);
  EXPECT_EQ(a->Rect().anchoredPosition, (Vec2{0, 0}));
  EXPECT_EQ(b->Rect().anchoredPosition, (Vec2{100, 30}));
  const float dt = 0.0625f;  // exact in binary, so 160 frames are exactly 10 s
  for (int i = 0; i < 159; ++i) Frame(dt);
  EXPECT_FLOAT_EQ(a->Rect().anchoredPosition.x, -99.375f);
  Frame(dt);  // at x = -100 the first tile jumps ahead of the second
  EXPECT_FLOAT_EQ(a->Rect().anchoredPosition.x, 100);
  EXPECT_FLOAT_EQ(b->Rect().anchoredPosition.x, 0);
  EXPECT_FLOAT_EQ(a->Rect().anchoredPosition.y, 30);
  for (int i = 0; i < 160; ++i) Frame(dt);
  EXPECT_FLOAT_EQ(a->Rect().anchoredPosition.x, 0);
  EXPECT_FLOAT_EQ(b->Rect().anchoredPosition.x, 100);
}

TEST_F(ScrollingImageTest, DriftingRightTheTilesStillCoverTheView) {
  Make(-10);
  for (int i = 0; i < 400; ++i) {
    Frame(0.0625f);
    float x0 = a->Rect().anchoredPosition.x, x1 = b->Rect().anchoredPosition.x;
    ASSERT_FLOAT_EQ(std::abs(x0 - x1), 100);  // side by side...
    ASSERT_LE(std::min(x0, x1), 0);           // ...and together over 0..100
    ASSERT_GE(std::max(x0, x1), 0);
  }
}

}  // namespace
}  // namespace wb
