#include <string>

#include "platform/Button.h"
#include "platform/Tween.h"
#include "scene/Build.h"
#include "scene/ShellScene.h"
#include "scene/Theme.h"
#include "shell/screens/TitleScreen.h"
#include "ui/IntroAnimation.h"

namespace wb {

using namespace build;

TitleScreen& BuildTitleScreen(SceneObject& screens) {
  SceneObject& screen = Fill(screens, "TitleScreen");
  TitleScreen& title = screen.AddComponent<TitleScreen>();

  // The name in letter blocks, each a rounded tile with a soft shadow.
  const char* letters[] = {"낱", "말", "블", "록"};
  const float tile = 132, gap = 18;
  const float startX = -(4 * tile + 3 * gap) / 2 + tile / 2;
  SceneObject& logo = Node(screen, "Logo", {0.5f, 0.5f}, {0, 170}, {640, 200});
  std::vector<UiRect*> blocks;
  for (int i = 0; i < 4; ++i) {
    float x = startX + i * (tile + gap);
    float y = (i % 2 == 0) ? 10.f : -10.f;
    SceneObject& block = Node(logo, std::string("Block") + letters[i], {0.5f, 0.5f}, {x, y}, {tile, tile});
    Panel(Node(block, "Shadow", {0.5f, 0.5f}, {4, -8}, {tile, tile}), theme::SHADOW, 26).SetTakesHits(false);
    Panel(Fill(block, "Face"), theme::BLOCK_COLORS[i], 26).SetTakesHits(false);
    Label(Fill(block, "Letter"), letters[i], 84, Color::White(), TextAlign::MiddleCenter, FontWeight::Bold);
    blocks.push_back(&block.Rect());
  }
  SceneObject& subtitle = Node(screen, "Subtitle", {0.5f, 0.5f}, {0, 10}, {640, 60});
  Text& subtitleText =
      Label(subtitle, "가로 세로 낱말 퍼즐", 40, theme::INK, TextAlign::MiddleCenter, FontWeight::Bold);
  SceneObject& stars = Node(screen, "Stars", {0.5f, 0.5f}, {0, -60}, {240, 64});
  std::vector<UiRect*> starRects;
  for (int i = 0; i < 3; ++i) {
    SceneObject& star =
        Node(stars, "Star" + std::to_string(i), {0.5f, 0.5f}, {(i - 1) * 76.f, i == 1 ? 8.f : 0.f}, {60, 60});
    Picture(star, "Icons/star");
    starRects.push_back(&star.Rect());
  }
  SceneObject& hint = Node(screen, "Hint", {0.5f, 0.5f}, {0, -130}, {640, 50});
  Text& hintText = Label(hint, "블록을 끌어다 놓아 낱말을 완성하세요", 28, theme::INK_SOFT);

  SceneObject& tapArea = Fill(screen, "TapArea");
  Panel(tapArea, Color::Clear()).SetTakesHits(true);
  Button& tapButton = tapArea.AddComponent<Button>();

  SceneObject& tap = Node(screen, "TapToStart", {0.5f, 0.f}, {0, 260}, {420, 84});
  Panel(tap, theme::ACCENT, 42).SetTakesHits(false);
  Label(Fill(tap, "Label"), "터치하여 시작", 36, Color::White(), TextAlign::MiddleCenter, FontWeight::Bold);

  // The opening: the blocks drop in one after another, then the words and stars appear.
  IntroAnimation& intro = screen.AddComponent<IntroAnimation>();
  UiRect* prompt = &tap.Rect();
  intro.SetTimeline([blocks, starRects, &subtitleText, &hintText, prompt] {
    Sequence sequence = Tweens::NewSequence();
    for (size_t i = 0; i < blocks.size(); ++i) {
      UiRect* block = blocks[i];
      Vec2 rest{block->anchoredPosition.x, (i % 2 == 0) ? 10.f : -10.f};
      block->anchoredPosition = {rest.x, rest.y + 900};
      sequence.Insert(0.12f * i, Tweens::AnchoredPosition(*block, rest, 0.55f).SetEase(Ease::OutBack));
    }
    subtitleText.SetColor(theme::Invisible(theme::INK));
    hintText.SetColor(theme::Invisible(theme::INK_SOFT));
    sequence.Insert(0.75f, Tweens::Alpha(subtitleText, 1, 0.35f));
    for (size_t i = 0; i < starRects.size(); ++i) {
      starRects[i]->localScale = {0, 0};
      sequence.Insert(0.9f + 0.1f * i, Tweens::Scale(*starRects[i], 1.f, 0.3f).SetEase(Ease::OutBack));
    }
    sequence.Insert(1.1f, Tweens::Alpha(hintText, 1, 0.35f));
    prompt->localScale = {0, 0};
    sequence.Insert(1.2f, Tweens::Scale(*prompt, 1.f, 0.3f).SetEase(Ease::OutBack));
    return sequence;
  });
  intro.OnEnd().Add([&title] { title.OnEndAnimation(); });

  title.SetViews(&tapButton, &tap.Rect());
  return title;
}

}  // namespace wb
