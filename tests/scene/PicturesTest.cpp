// The pictures the screens ask for by name are built in and declare their own size (screens
// size some of them to it, so a picture without one would show at a wrong size).
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "platform/Pictures.h"

namespace wb {
namespace {

std::string TrophyName(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "Trophy/trophy%02d", number);
  return name;
}

TEST(PicturesTest, EveryTrophyIsBuiltInAtOneSizeSoTheMenuDoesNotJump) {
  auto first = Pictures::NativeSize(TrophyName(0));
  ASSERT_TRUE(first.has_value());
  // The empty pedestal and 30 trophies: ten shapes, then the same ten in platinum and in
  // rose gold, for a catalogue of up to 480 stages.
  for (int number = 0; number <= 30; ++number) {
    SCOPED_TRACE(TrophyName(number));
    auto size = Pictures::NativeSize(TrophyName(number));
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(*size, *first);
  }
  EXPECT_FALSE(Pictures::Exists(TrophyName(31)));
}

TEST(PicturesTest, NamedPicturesAreBuiltIn) {
  const char* names[] = {"Menu/main_art",   "Menu/pattern",  "List/lock",      "List/star_full",   "List/star_empty",
                         "List/uncheck",    "UI/check_on",   "UI/check_off",   "UI/switch_on",     "UI/switch_off",
                         "Icons/sound",     "Icons/music",   "Icons/close",    "Effects/particle", "Effects/confetti",
                         "Ads/card_trophy", "Ads/card_easy", "Ads/card_guide", "Ads/icon_trophy",  "Ads/icon_easy",
                         "Ads/icon_guide",  "App/icon"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    auto size = Pictures::NativeSize(name);
    ASSERT_TRUE(size.has_value());
    EXPECT_GT(size->x, 0);
    EXPECT_GT(size->y, 0);
  }
}

TEST(PicturesTest, TheAppIconIsASquareMaster) {
  auto size = Pictures::NativeSize("App/icon");
  ASSERT_TRUE(size.has_value());
  EXPECT_EQ(size->x, size->y);
  EXPECT_GE(size->x, 512);
}

TEST(PicturesTest, TheBackgroundTileSpansTheReferenceCanvas) {
  // The menus scroll two of these side by side; a narrower tile would leave a gap.
  auto size = Pictures::NativeSize("Menu/pattern");
  ASSERT_TRUE(size.has_value());
  EXPECT_EQ(*size, (Vec2{720, 1280}));
}

}  // namespace
}  // namespace wb
