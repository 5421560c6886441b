// The popups of the menus: settings, the guide, quitting and coins.
#include <string>

#include "platform/InputGroup.h"
#include "platform/Layout.h"
#include "platform/ScrollView.h"
#include "scene/PopupFrame.h"
#include "scene/StagePopupScene.h"
#include "shell/popups/CoinPopup.h"
#include "shell/popups/GuidePopup.h"
#include "shell/popups/QuitPopup.h"
#include "shell/popups/SettingPopup.h"
#include "ui/SpriteSwap.h"
#include "ui/VolumeSlider.h"

namespace wb {

using namespace build;

namespace {
constexpr Color SOFT_BUTTON = theme::SOFT;

// A settings row: an icon, the name of the setting and its switch on the right.
SpriteSwap& SwitchRow(SceneObject& panel, const std::string& name, float yFromTop, const std::string& icon,
                      const std::string& label, Button*& button) {
  // The anchor is the panel's top edge and y grows upwards, so yFromTop is negated and marks the
  // row's centre: Sound at 170, 100 high, covers 120 to 220 below the top.
  SceneObject& row = Centered(panel, name, {0.5f, 1}, {0, -yFromTop}, {480, 100});
  Panel(row, theme::PANEL_ROW, 26).SetTakesHits(false);
  Picture(Centered(row, "Icon", {0, 0.5f}, {56, 0}, {56, 56}), icon);
  Label(Node(row, "Label", {0, 0.5f}, {100, 0}, {220, 60}), label, 36, theme::INK, TextAlign::MiddleLeft,
        FontWeight::Bold);
  // The two results leave by different ways: the swap is returned and the button goes out through
  // the reference. Both sit on this one object, so the picture that changes is also the area that
  // is pressed.
  SceneObject& toggle = Centered(row, "Switch", {1, 0.5f}, {-82, 0}, {120, 64});
  toggle.AddComponent<Image>().SetPicture("UI/switch_on");
  SpriteSwap& swap = toggle.AddComponent<SpriteSwap>();
  swap.SetSprites("UI/switch_on", "UI/switch_off");
  button = &toggle.AddComponent<Button>();
  return swap;
}

// A level under its switch: a track that takes the finger, its filled part and a knob.
VolumeSlider& LevelRow(SceneObject& panel, const std::string& name, float yFromTop) {
  SceneObject& track = Centered(panel, name, {0.5f, 1}, {0, -yFromTop}, {400, 40});
  Panel(track, theme::SOFT, 20);
  // The fill spans the whole track and is cut horizontally, so a level can be shown without
  // resizing it. It takes no hits, which leaves the press to the track below.
  Image& fill = Panel(Fill(track, "Fill"), theme::ACCENT, 20);
  fill.SetTakesHits(false);
  fill.SetFillMethod(FillMethod::Horizontal);
  // The knob takes the finger too (its press reaches the track's slider): at a full or an
  // empty level its outer half lies beyond the track's end.
  SceneObject& knob = Centered(track, "Knob", {0.5f, 0.5f}, {0, 0}, {56, 56});
  // Unlike the dot and the fill, this panel keeps its hits. At 56 against the track's 40 it also
  // stands out 8 above and below, which gives the finger more room.
  Panel(knob, Color::White(), 28);
  Image& dot = Panel(Centered(knob, "Dot", {0.5f, 0.5f}, {0, 0}, {24, 24}), theme::ACCENT, 12);
  dot.SetTakesHits(false);
  VolumeSlider& slider = track.AddComponent<VolumeSlider>();
  slider.SetViews({&fill, &knob.Rect(), &dot, theme::ACCENT, theme::INK_SOFT});
  return slider;
}

// Holds bare pointers, so the strings must outlive the table; the literals below do.
struct GuideSection {
  const char* picture;
  const char* title;
  const char* body;
};

// The cards appear in this order, and a new entry needs no other change, since the loop in
// BuildGuidePopup runs over the whole table. Amounts are plain text here: the play screen prints
// its hint price from HintController::HINT_COST, so a new price has to be written into the bomb's
// entry as well.
const GuideSection GUIDE[] = {
    {"Icons/blocks", "블록 놓기",
     "아래 칸의 블록을 누른 채 위로 끌어 올려 판의 빈칸에 놓으세요. 블록을 모두 제자리에 놓으면 단계를 깨요."},
    {"Icons/grid", "쉬운 모드",
     "쉬운 모드에서는 블록이 제자리에만 놓여요. 쉬운 모드를 끄면 아무 빈칸에나 놓을 수 있고, 놓인 블록을 길게 눌러 "
     "다시 옮길 수 있어요. 모든 블록이 제자리에 있어야 끝나요."},
    {"Icons/undo", "되돌리기",
     "블록을 잘못 옮겼다면 '되돌리기'를 누르세요. 누를 때마다 마지막 움직임이 하나씩 취소돼요."},
    {"Icons/bulb", "뜻 보기",
     "글자가 채워진 칸을 누르면 그 낱말의 뜻이 나와요. 아직 못 채운 낱말은 칸을 누른 뒤 '뜻 보기'로 뜻을 알 수 "
     "있어요."},
    {"Icons/bomb", "폭탄", "폭탄을 누르면 낱말이 들어가지 않는 빈칸 다섯 개가 사라져요. 힌트는 하나에 20코인이에요."},
    {"Icons/star", "별과 코인",
     "빨리 풀수록 별을 많이 받아요. 처음 깰 때 별 하나에 5코인을 받고, 쉬운 모드를 끄고 처음 깨면 5코인을 더 받아요."},
};
}  // namespace

SettingPopup& BuildSettingPopup(SceneObject& layer) {
  PopupParts parts;
  // PopupFrame fills `parts`, so the panel and the close button can be read only after this call.
  auto& popup = PopupFrame<SettingPopup>(layer, "SettingPopup", {580, SettingPopup::PANEL_HEIGHT}, "설정", true, parts);
  SceneObject& panel = *parts.panel;
  SettingPopup::Views views;
  views.closeButton = parts.close;
  views.panel = &parts.panel->Rect();
  // One call fills two fields, the swap by assignment and the button through the last argument.
  // Each level follows its switch closely: Sound ends at 220, its level covers 230 to 270, and
  // Music starts at 290.
  views.soundSpriteSwap = &SwitchRow(panel, "Sound", 170, "Icons/sound", "효과음", views.soundButton);
  views.soundSlider = &LevelRow(panel, "SoundLevel", 250);
  views.bgmSpriteSwap = &SwitchRow(panel, "Music", 340, "Icons/music", "배경 음악", views.bgmButton);
  views.musicSlider = &LevelRow(panel, "MusicLevel", 420);
  views.hapticSpriteSwap = &SwitchRow(panel, "Haptic", 520, "Icons/vibrate", "진동", views.hapticButton);
  // SwitchRow gives back only the swap, so the row itself is looked up by name; the string must
  // match the one passed in the line above.
  views.hapticRow = panel.Find("Haptic");
  // Anchored to the panel's bottom while the rows hang from its top, so it keeps its distance to
  // the lower edge if the panel's height changes.
  views.rateButton =
      &TextButton(panel, "Rate", {0.5f, 0}, {0, 70}, {360, 96}, "별점 주기", theme::ACCENT, Color::White());
  popup.SetViews(views);
  return popup;
}

GuidePopup& BuildGuidePopup(SceneObject& layer) {
  PopupParts parts;
  auto& popup = PopupFrame<GuidePopup>(layer, "GuidePopup", {640, 1040}, "게임 방법", true, parts);
  // From under the title to well above the tutorial button (its top lies 878 below the top):
  // the last card, scrolled to the end, keeps a clear gap to the button.
  SceneObject& view = Centered(*parts.panel, "Sections", {0.5f, 1}, {0, -485}, {580, 690});
  view.AddComponent<Image>().SetColor(Color::Clear());  // a drag anywhere scrolls
  VerticalStack& stack = VerticalScrollingList(view).rows;
  // Cards must become children of the stack's own object, not of the view, to be spaced and
  // scrolled.
  SceneObject& content = stack.Object();
  stack.SetSpacing(16);
  int n = 0;
  for (const GuideSection& section : GUIDE) {
    SceneObject& card = content.AddChild("Section" + std::to_string(n++));
    // The height of 200 is only a start; FitHeightToText, added at the end of the loop, works from
    // the body's text.
    card.Rect().sizeDelta = {0, 200};
    Panel(card, theme::PANEL_ROW, 26).SetTakesHits(false);
    Picture(Node(card, "Picture", {0, 1}, {20, -24}, {96, 96}), section.picture);
    Label(Node(card, "Title", {0, 1}, {136, -20}, {400, 48}), section.title, 34, theme::ACCENT_DARK,
          TextAlign::MiddleLeft, FontWeight::Bold);
    SceneObject& body = card.AddChild("Body");
    // Anchored to both upper corners, the body follows the card's width, and sizeDelta.x is the
    // difference to it: 136 for the picture's side plus 20 on the right. A card 580 wide gives a
    // text 424 wide. The upper-left pivot makes the text grow downwards from 74 below the card's
    // top.
    body.Rect().anchorMin = {0, 1};
    body.Rect().anchorMax = {1, 1};
    body.Rect().pivot = {0, 1};
    body.Rect().sizeDelta = {-156, 40};
    body.Rect().anchoredPosition = {136, -74};
    Text& text = Label(body, section.body, 27, theme::INK, TextAlign::UpperLeft);
    text.SetWrap(true);
    // The second number is the height outside the text: 74 above it, matching the body's offset,
    // and 24 below. A text 120 high thus needs a card of 218. Change it together with the body's
    // position.
    card.AddComponent<FitHeightToText>().SetText(&text, 74 + 24);
  }
  // A child of the panel rather than of the scrolled content, so it stays in place while the cards
  // move.
  Button& tutorial = TextButton(*parts.panel, "Tutorial", {0.5f, 0}, {0, 66}, {420, 96}, "튜토리얼 다시 하기",
                                theme::ACCENT, Color::White());
  popup.SetViews(&tutorial, parts.close);
  return popup;
}

QuitPopup& BuildQuitPopup(SceneObject& layer) {
  PopupParts parts;
  // The only popup here that passes false to the frame and leaves parts.close unused; the Stay
  // button is handed over where the others give their close button.
  auto& popup = PopupFrame<QuitPopup>(layer, "QuitPopup", {560, 420}, "게임 종료", false, parts);
  Label(Centered(*parts.panel, "Question", {0.5f, 0.5f}, {0, 40}, {480, 60}), "게임을 그만할까요?", 34, theme::INK);
  // With centres at -120 and 120 and a width of 220, the two buttons leave a gap of 20 between
  // them and 50 to each side of the panel.
  Button& stay =
      TextButton(*parts.panel, "Stay", {0.5f, 0}, {-120, 70}, {220, 96}, "계속하기", SOFT_BUTTON, theme::INK);
  Button& quit =
      TextButton(*parts.panel, "Quit", {0.5f, 0}, {120, 70}, {220, 96}, "그만하기", theme::ACCENT, Color::White());
  popup.SetViews(&quit, &stay);
  return popup;
}

CoinPopup& BuildCoinPopup(SceneObject& layer) {
  PopupParts parts;
  auto& popup = PopupFrame<CoinPopup>(layer, "CoinPopup", {580, 600}, "코인 받기", true, parts);
  SceneObject& panel = *parts.panel;
  SceneObject& coins = Centered(panel, "Coins", {0.5f, 0.5f}, {0, 90}, {300, 130});
  Picture(Centered(coins, "Icon", {0, 0.5f}, {60, 0}, {110, 110}), "Icons/coin");
  // The amount is read from the constant, so the popup follows a changed reward by itself.
  Label(Node(coins, "Amount", {1, 0.5f}, {-10, 0}, {170, 100}), "+" + std::to_string(CoinPopup::AD_REWARD), 64,
        theme::ACCENT_DARK, TextAlign::MiddleRight, FontWeight::Bold);
  Text& note = Label(Centered(panel, "Note", {0.5f, 0.5f}, {0, -50}, {480, 90}), "", 29, theme::INK_SOFT,
                     TextAlign::MiddleCenter);
  note.SetWrap(true);
  // The wording comes from CoinPopup, which also receives the note below, so the text is kept in
  // one place.
  note.SetText(CoinPopup::NoteText(0));
  Button& watch =
      TextButton(panel, "Watch", {0.5f, 0}, {0, 70}, {380, 96}, "광고 보고 받기", theme::ACCENT, Color::White());
  popup.SetViews(&watch, parts.close, &note);
  return popup;
}

}  // namespace wb
