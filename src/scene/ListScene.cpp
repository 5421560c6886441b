#include <string>

#include "platform/Layout.h"
#include "scene/Build.h"
#include "scene/ShellScene.h"
#include "scene/Theme.h"
#include "shell/screens/ListButton.h"
#include "shell/screens/ListButtonController.h"
#include "shell/screens/ListScreen.h"
#include "shell/screens/ListSnap.h"

namespace wb {

using namespace build;

namespace {
constexpr Vec2 BUTTON_SIZE{138, 150};
constexpr Vec2 BUTTON_SPACING{18, 22};
constexpr Color BUTTON_FACE = theme::PANEL;
constexpr Color LOCKED_FACE = theme::SOFT;

Vec2 FromTop(float x, float yFromTop) { return {x, -yFromTop}; }

// One stage button: the face, the number, the lock, the three stars under the number and the
// mark of a clear without the easy mode in the corner.
SceneObject& BuildStageButton(SceneObject& parent) {
  SceneObject& o = parent.AddChild("StageButton");
  o.Rect().Place({0.5f, 0.5f}, {0, 0}, BUTTON_SIZE, {0.5f, 0.5f});
  Panel(Node(o, "Shadow", {0.5f, 0.5f}, {0, -6}, BUTTON_SIZE), theme::SHADOW, 30).SetTakesHits(false);
  // A locked button shows the locked face over the open one; only an open face takes the press.
  Image& face = Panel(Fill(o, "Face"), BUTTON_FACE, 30);
  Button& button = o.Find("Face")->AddComponent<Button>();
  SceneObject& lock = Fill(o, "Lock");
  Panel(lock, LOCKED_FACE, 30).SetTakesHits(false);
  Picture(Centered(lock, "Icon", {0.5f, 0.5f}, {0, 0}, {60, 60}), "List/lock");
  Text& number = Label(Centered(o, "Number", {0.5f, 0.5f}, {0, 14}, {120, 70}), "1", 52, theme::INK,
                       TextAlign::MiddleCenter, FontWeight::Bold);
  SceneObject& starsParent = Centered(o, "Stars", {0.5f, 0}, {0, 30}, {120, 36});
  ListButton::Views views;
  for (int i = 0; i < ProgressData::MAX_STAR; ++i) {
    SceneObject& slot = Centered(starsParent, "Slot" + std::to_string(i), {0.5f, 0.5f}, {(i - 1) * 36.f, 0}, {34, 34});
    Picture(slot, "List/star_empty");
    SceneObject& star = Fill(slot, "Star");
    Picture(star, "List/star_full");
    views.stars[i] = &star;
  }
  SceneObject& mark = Centered(o, "UnCheck", {1, 1}, {-20, -20}, {40, 40});
  Picture(mark, "List/uncheck");
  mark.SetActive(false);
  starsParent.SetActive(false);
  views.buttonImage = &face;
  views.stageText = &number;
  views.unCheckMark = &mark;
  views.lockMark = &lock;
  views.starsParent = &starsParent;
  ListButton& stageButton = o.AddComponent<ListButton>();
  stageButton.SetViews(views);
  button.AddListener([&stageButton] { stageButton.OnButtonClick(); });
  return o;
}

SceneObject& BuildPage(SceneObject& parent) {
  SceneObject& page = Fill(parent, "Page");
  page.AddComponent<GridLayout>().SetGrid(4, BUTTON_SIZE, BUTTON_SPACING);
  return page;
}
}  // namespace

ListScreen& BuildListScreen(SceneObject& screens) {
  SceneObject& screen = Fill(screens, "ListScreen");
  ListScreen& list = screen.AddComponent<ListScreen>();
  Button& back = IconButton(screen, "Back", {0, 1}, FromTop(70, 70), "Icons/back");
  Button& settings = IconButton(screen, "Settings", {1, 1}, FromTop(-70, 70), "Icons/settings");
  Label(Centered(screen, "Title", {0.5f, 1}, FromTop(0, 70), {400, 80}), "단계 선택", 50, theme::INK,
        TextAlign::MiddleCenter, FontWeight::Bold);

  // This page's trophy, earned once the next page opens.
  SceneObject& trophy = Centered(screen, "Trophy", {0.5f, 1}, FromTop(0, 220), {150, 150});
  RawImage& trophyImage = trophy.AddComponent<RawImage>();
  trophyImage.SetPreserveAspect(true);
  trophyImage.SetTakesHits(false);

  // The pages: swipes anywhere over them turn the page.
  SceneObject& area =
      Centered(screen, "Pages", {0.5f, 0.5f}, {0, -80}, {660, 4 * BUTTON_SIZE.y + 3 * BUTTON_SPACING.y + 40});
  Panel(area, Color::Clear()).SetTakesHits(true);
  ListSnap& snap = area.AddComponent<ListSnap>();
  SceneObject& pageParent =
      Node(area, "PageParent", {0.5f, 1}, {0, -20}, {660, 4 * BUTTON_SIZE.y + 3 * BUTTON_SPACING.y});
  pageParent.Rect().pivot = {0.5f, 1};

  SceneObject& pager = Centered(screen, "Pager", {0.5f, 0}, {0, 110}, {520, 100});
  Button& left = IconButton(pager, "Left", {0, 0.5f}, {50, 0}, "Icons/back", 96);
  Button& right = IconButton(pager, "Right", {1, 0.5f}, {-50, 0}, "Icons/next", 96);
  Text& pageText = Label(Fill(pager, "PageText"), "1 / 1", 40, theme::INK, TextAlign::MiddleCenter, FontWeight::Bold);

  ListButtonController& pages = screen.AddComponent<ListButtonController>();
  ListButtonController::Views views;
  views.pagePrefab = [](SceneObject& p) -> SceneObject& { return BuildPage(p); };
  views.buttonPrefab = [](SceneObject& p) -> SceneObject& { return BuildStageButton(p); };
  views.pageParent = &pageParent;
  views.leftButton = &left;
  views.rightButton = &right;
  views.pageText = &pageText;
  views.listSnap = &snap;
  views.trophyImage = &trophyImage;
  pages.SetViews(views);
  list.SetViews(&back, &settings);
  return list;
}

}  // namespace wb
