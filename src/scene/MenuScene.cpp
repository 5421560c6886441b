/*
 * Builds the main menu and the trophy room as trees of scene objects. Each builder fills the given
 * parent with a screen, adds the screen's component, gathers pointers to the widgets in a Views
 * struct and hands that over in one SetViews call at the end, so a widget must be built and stored
 * before it. No presses are handled here; the buttons are only passed on. The trophy cards are the
 * exception to building at once: the room gets a function that makes them one at a time.
 */
#include <string>

#include "platform/InputGroup.h"
#include "platform/PageScroller.h"
#include "scene/Build.h"
#include "scene/ShellScene.h"
#include "scene/Theme.h"
#include "shell/screens/MainScreen.h"
#include "shell/screens/TrophyScreen.h"

namespace wb {

using namespace build;

namespace {
// Offsets count upwards from the anchor, hence the minus. At the right edge x is negative too:
// FromTop(-70, 70) lies 70 inwards and 70 down.
Vec2 FromTop(float x, float yFromTop) { return {x, -yFromTop}; }

// The corner radius of 52 used for the buttons is half of MENU_HEIGHT, which makes their ends full
// rounds; change them together.
constexpr float MENU_WIDTH = 460, MENU_HEIGHT = 104;
constexpr Color DAILY = Color::Hex(0x4CB3A2);

// A menu button: a picture on the left, the label beside it; the full width of the menu
// unless `width` says less, centred at `x`.
Button& MenuButton(SceneObject& parent, const std::string& name, float yFromBottom, const std::string& label,
                   const std::string& picture, Color color, Color textColor, float x = 0, float width = MENU_WIDTH) {
  // This outer object only groups the parts. Later children are drawn over earlier ones, so the
  // shadow comes first, then the face, the icon and the label.
  SceneObject& o = Centered(parent, name, {0.5f, 0}, {x, yFromBottom}, {width, MENU_HEIGHT});
  Panel(Node(o, "Shadow", {0.5f, 0.5f}, {0, -6}, {width, MENU_HEIGHT}), theme::SHADOW, 52).SetTakesHits(false);
  SceneObject& face = Fill(o, "Face");
  Panel(face, color, 52);
  // The button sits on the face, not on the outer object, so a caller who wants the label or the
  // whole group has to go through the button's parent, as DailyButtons does.
  Button& button = face.AddComponent<Button>();
  // A light round behind the icon keeps it clear on a coloured face.
  Panel(Centered(o, "IconBack", {0, 0.5f}, {70, 0}, {76, 76}), theme::ICON_BACK, 38).SetTakesHits(false);
  Picture(Centered(o, "Icon", {0, 0.5f}, {70, 0}, {56, 56}), picture);
  // The label fills what the icon leaves; on a narrow button in a smaller size if it must.
  const bool narrow = width < MENU_WIDTH;
  // On a narrow button the label's box runs from 108, where the icon's round ends, to 8 short of
  // the right edge. At a width of 222 it is 106 wide with its centre at 161, so it covers 108 to
  // 214.
  Text& text = Label(Centered(o, "Label", {0.5f, 0.5f}, narrow ? Vec2{50, 0} : Vec2{30, 0},
                              narrow ? Vec2{width - 116, 80} : Vec2{300, 80}),
                     label, narrow ? 32 : 40, textColor, TextAlign::MiddleCenter, FontWeight::Bold);
  text.SetShrinkToFit(true, 24);
  return button;
}

// Today's stage: the label with the streak under it, and the calendar's round button beside.
void DailyButtons(SceneObject& screen, float yFromBottom, MainScreen::Views& views) {
  // WIDTH comes to 460 - 104 - 16 = 340. The wide button, centred at -60, covers -230 to 110 and
  // the calendar, centred at 178, covers 126 to 230, so together they are as wide as one menu
  // button.
  constexpr float CALENDAR = 104, GAP = 16, WIDTH = MENU_WIDTH - CALENDAR - GAP;
  views.dailyButton = &MenuButton(screen, "Daily", yFromBottom, "오늘의 낱말", "Icons/calendar", DAILY, Color::White(),
                                  -(CALENDAR + GAP) / 2, WIDTH);
  SceneObject& daily = *views.dailyButton->Object().Parent();
  // Raises the label to make room for the note under it. The x of 50 repeats MenuButton's value
  // for narrow buttons and has to follow it.
  daily.Find("Label")->Rect().anchoredPosition = {50, 15};
  views.dailyNoteText = &Label(Centered(daily, "Note", {0.5f, 0.5f}, {48, -25}, {WIDTH - 136, 34}), "", 22,
                               Color::White(), TextAlign::MiddleCenter);
  views.dailyNoteText->SetShrinkToFit(true, 16);

  SceneObject& o =
      Centered(screen, "Calendar", {0.5f, 0}, {(MENU_WIDTH - CALENDAR) / 2, yFromBottom}, {CALENDAR, MENU_HEIGHT});
  Panel(Node(o, "Shadow", {0.5f, 0.5f}, {0, -6}, {CALENDAR, MENU_HEIGHT}), theme::SHADOW, 52).SetTakesHits(false);
  // Radius 52 on a square of 104 gives a circle. As in MenuButton, the button goes on the face.
  SceneObject& face = Fill(o, "Face");
  Panel(face, theme::PANEL, 52);
  views.calendarButton = &face.AddComponent<Button>();
  Picture(Centered(o, "Icon", {0.5f, 0.5f}, {0, 0}, {60, 60}), "Icons/calendar");
}
}  // namespace

MainScreen& BuildMainScreen(SceneObject& screens) {
  SceneObject& screen = Fill(screens, "MainScreen");
  MainScreen& main = screen.AddComponent<MainScreen>();
  MainScreen::Views views;
  views.backButton = &IconButton(screen, "Back", {0, 1}, FromTop(70, 70), "Icons/back");
  views.settingButton = &IconButton(screen, "Settings", {1, 1}, FromTop(-70, 70), "Icons/settings");
  views.coinButton = &CoinButton(screen, {0.5f, 1}, FromTop(0, 70));
  // Relies on CoinButton naming its text "Amount"; the result of Find is used unchecked, so a
  // rename there has to be made here too.
  views.coinText = views.coinButton->Object().Find("Amount")->GetComponent<Text>();

  // The art of the menu, the trophy of the player's progress on it, and the level.
  SceneObject& art = Centered(screen, "Art", {0.5f, 0.5f}, {0, 370}, {500, 316});
  Picture(art, "Menu/main_art");
  // Covers 0 to 240 above the middle while the art starts at 212, so they overlap by 28; the
  // trophy is added later and is therefore drawn in front.
  SceneObject& trophy = Centered(screen, "Trophy", {0.5f, 0.5f}, {0, 120}, {200, 240});
  RawImage& trophyImage = trophy.AddComponent<RawImage>();
  trophyImage.SetPreserveAspect(true);
  trophyImage.SetTakesHits(false);
  views.trophyImage = &trophyImage;
  SceneObject& level = Centered(screen, "Level", {0.5f, 0.5f}, {0, -55}, {320, 76});
  Panel(level, theme::INK, 38).SetTakesHits(false);
  views.levelText =
      &Label(Fill(level, "Text"), "1 단계", 40, Color::White(), TextAlign::MiddleCenter, FontWeight::Bold);

  views.playButton = &MenuButton(screen, "Play", 420, "게임 시작", "Icons/blocks", theme::ACCENT, Color::White());
  DailyButtons(screen, 290, views);
  // Two buttons of (460 - 16) / 2 = 222, centred at -119 and 119, cover -230 to -8 and 8 to 230
  // and so line up with the full-width row above.
  constexpr float HALF = (MENU_WIDTH - 16) / 2;
  views.trophyButton = &MenuButton(screen, "TrophyRoom", 160, "트로피", "Icons/trophy", theme::PANEL, theme::INK,
                                   -(HALF + 16) / 2, HALF);
  views.guideButton =
      &MenuButton(screen, "Guide", 160, "게임 방법", "Icons/guide", theme::PANEL, theme::INK, (HALF + 16) / 2, HALF);
  main.SetViews(views);
  return main;
}

TrophyScreen& BuildTrophyScreen(SceneObject& screens) {
  SceneObject& screen = Fill(screens, "TrophyScreen");
  TrophyScreen& room = screen.AddComponent<TrophyScreen>();
  TrophyScreen::Views views;
  views.backButton = &IconButton(screen, "Back", {0, 1}, FromTop(70, 70), "Icons/back");
  views.settingButton = &IconButton(screen, "Settings", {1, 1}, FromTop(-70, 70), "Icons/settings");
  Label(Centered(screen, "Title", {0.5f, 1}, FromTop(0, 70), {400, 80}), "트로피", 50, theme::INK,
        TextAlign::MiddleCenter, FontWeight::Bold);
  // The 16 is plain text, while the cards below count with TROPHY_PER_STAGE; the two must agree.
  Label(Centered(screen, "Note", {0.5f, 1}, FromTop(0, 150), {640, 50}), "단계를 16개 깰 때마다 트로피를 하나씩 받아요",
        28, theme::INK_SOFT);

  // The pages: four trophies each, two by two, with the stages they stand for. The room
  // makes the cards once the catalogue is counted; a page appears with its first card.
  constexpr int PER_PAGE = TrophyScreen::TROPHIES_PER_PAGE;
  constexpr float PAGE_WIDTH = 640, PAGE_HEIGHT = 820;
  SceneObject& view = Centered(screen, "Pages", {0.5f, 0.5f}, {0, -10}, {PAGE_WIDTH, PAGE_HEIGHT});
  Panel(view, Color::Clear()).SetTakesHits(true);  // a drag anywhere on the pages turns them
  // Pages lie side by side in the content, so without the clip the neighbours would show beside
  // the current one.
  view.AddComponent<ClipRect>();
  PageScroller& scroller = view.AddComponent<PageScroller>();
  SceneObject& content = Node(view, "Content", {0, 0.5f}, {0, 0}, {PAGE_WIDTH, PAGE_HEIGHT});
  content.Rect().pivot = {0, 0.5f};
  scroller.SetContent(&content.Rect());
  // Runs after this builder has returned. It may hold `content` by reference because that is a
  // scene object, not a local; the page sizes need no capture because they are constexpr. Call it
  // once per index: a page is looked up before it is made, but a card is added every time.
  views.buildCard = [&content](int i) -> RawImage* {
    // Indices start at 0. With four to a page, card 5 gives p = 1 and k = 1: the second page, 640
    // to the right, in its upper right place.
    int p = i / PER_PAGE, k = i % PER_PAGE;
    std::string pageName = "Page" + std::to_string(p);
    SceneObject* page = content.Find(pageName);
    if (!page) {
      page = &Node(content, pageName, {0, 0.5f}, {PAGE_WIDTH * p, 0}, {PAGE_WIDTH, PAGE_HEIGHT});
      page->Rect().pivot = {0, 0.5f};
    }
    // Fits four places only: k % 2 picks the column and k < 2 the upper row. Cards of 290 by 370
    // at these centres leave gaps of 20 and 30.
    Vec2 at{k % 2 == 0 ? -155.f : 155.f, k < 2 ? 200.f : -200.f};
    SceneObject& card = Centered(*page, "Card" + std::to_string(i), {0.5f, 0.5f}, at, {290, 370});
    Panel(card, theme::PANEL, 32).SetTakesHits(false);
    SceneObject& picture = Centered(card, "Trophy", {0.5f, 0.5f}, {0, 36}, {220, 220});
    RawImage& image = picture.AddComponent<RawImage>();
    image.SetPreserveAspect(true);
    image.SetTakesHits(false);
    // Stages count from 1 and the ranges meet without overlap: with 16 stages to a trophy, card 0
    // reads 1~16 and card 2 reads 33~48.
    int first = i * TrophyScreen::TROPHY_PER_STAGE + 1;
    Label(Centered(card, "Stages", {0.5f, 0}, {0, 48}, {260, 50}),
          std::to_string(first) + "~" + std::to_string(first + TrophyScreen::TROPHY_PER_STAGE - 1) + " 단계", 30,
          theme::INK, TextAlign::MiddleCenter, FontWeight::Bold);
    // The image has no picture yet; the caller gets it back to fill in.
    return &image;
  };
  views.scrollSnap = &scroller;

  SceneObject& pager = Centered(screen, "Pager", {0.5f, 0}, {0, 110}, {520, 100});
  views.leftButton = &IconButton(pager, "Left", {0, 0.5f}, {50, 0}, "Icons/back", 96);
  views.rightButton = &IconButton(pager, "Right", {1, 0.5f}, {-50, 0}, "Icons/next", 96);
  views.pageText = &Label(Fill(pager, "PageText"), "1 / 1", 40, theme::INK, TextAlign::MiddleCenter, FontWeight::Bold);
  room.SetViews(views);
  return room;
}

}  // namespace wb
