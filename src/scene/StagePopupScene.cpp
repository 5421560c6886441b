// The popups of a stage: stage start, pause, clear and the word list.
#include "scene/StagePopupScene.h"

#include <string>

#include "platform/InputGroup.h"
#include "platform/Layout.h"
#include "platform/ScrollView.h"
#include "scene/PopupFrame.h"
#include "shell/popups/ClearPopup.h"
#include "shell/popups/DictionaryPopup.h"
#include "shell/popups/PlayBackPopup.h"
#include "shell/popups/StageSelectPopup.h"
#include "ui/ParticleBurst.h"

namespace wb {

using namespace build;

namespace {
constexpr Color SOFT_BUTTON = theme::SOFT;

// The word list's button: the book and "낱말" on a soft pill, in a popup's top-left corner.
Button& WordListButton(SceneObject& panel) {
  SceneObject& o = Node(panel, "Dictionary", {0, 1}, {28, -28}, {150, 64});
  Panel(o, theme::WORD_LIST, 32);
  Button& button = o.AddComponent<Button>();
  Picture(Centered(o, "Icon", {0, 0.5f}, {38, 0}, {44, 44}), "Icons/book");
  Label(Node(o, "Label", {0, 0.5f}, {66, 0}, {80, 50}), "낱말", 28, theme::WORD_LIST_INK, TextAlign::MiddleLeft,
        FontWeight::Bold);
  return button;
}

// An on/off switch: a rounded track with the knob on its side.
SceneObject& Switch(SceneObject& parent, const std::string& name, bool on, Button*& button) {
  SceneObject& o = Centered(parent, name, {0.5f, 0.5f}, {0, 0}, {120, 64});
  Image& picture = o.AddComponent<Image>();
  picture.SetPicture(on ? "UI/switch_on" : "UI/switch_off");
  button = &o.AddComponent<Button>();
  return o;
}
}  // namespace

StageSelectPopup& BuildStageSelectPopup(SceneObject& layer) {
  PopupParts parts;
  auto& popup = PopupFrame<StageSelectPopup>(layer, "StageSelectPopup", {600, 640}, "1 단계", true, parts);
  SceneObject& panel = *parts.panel;
  StageSelectPopup::Views views;
  views.stageText = parts.title;
  views.closeButton = parts.close;

  // The new start: the easy-mode switch with what it means, and the start button.
  SceneObject& page1 = Fill(panel, "NewGame");
  SceneObject& mode = Centered(page1, "Mode", {0.5f, 1}, {0, -190}, {520, 96});
  Panel(mode, theme::PANEL_ROW, 26).SetTakesHits(false);
  Label(Node(mode, "Label", {0, 0.5f}, {28, 0}, {300, 60}), "쉬운 모드", 38, theme::INK, TextAlign::MiddleLeft,
        FontWeight::Bold);
  SceneObject& toggles = Centered(mode, "Toggle", {1, 0.5f}, {-88, 0}, {120, 64});
  SceneObject& on = Switch(toggles, "On", true, views.checkModeButton);
  SceneObject& off = Switch(toggles, "Off", false, views.unCheckModeButton);
  views.checkModeObj = &on;
  views.uncheckModeObj = &off;
  Text& explain = Label(Centered(page1, "Explain", {0.5f, 1}, {0, -320}, {500, 130}), "", 27, theme::INK_SOFT,
                        TextAlign::UpperCenter);
  explain.SetWrap(true);
  explain.SetText(
      "쉬운 모드에서는 블록이 제자리에만 놓여요.\n끄면 아무 빈칸에나 놓을 수 있고, 처음 깰 때 코인을 5개 더 받아요.");
  views.startButton =
      &TextButton(page1, "Start", {0.5f, 0}, {0, 70}, {360, 100}, "시작", theme::ACCENT, Color::White());
  views.page1 = &page1;

  // Going on with an unfinished play, or starting it anew.
  SceneObject& page2 = Fill(panel, "Continue");
  Text& modeText =
      Label(Centered(page2, "ModeText", {0.5f, 1}, {0, -200}, {520, 110}), "", 30, theme::INK, TextAlign::MiddleCenter);
  modeText.SetWrap(true);
  views.currentModeText = &modeText;
  views.continueButton =
      &TextButton(page2, "ContinueGame", {0.5f, 0}, {0, 190}, {360, 100}, "이어 하기", theme::ACCENT, Color::White());
  views.newPlayButton =
      &TextButton(page2, "NewPlay", {0.5f, 0}, {0, 70}, {360, 100}, "처음부터 하기", SOFT_BUTTON, theme::INK);
  views.page2 = &page2;

  // The word list of a stage already passed.
  views.dictionaryButton = &WordListButton(panel).Object();
  popup.SetViews(views);
  return popup;
}

PlayBackPopup& BuildPlayBackPopup(SceneObject& layer) {
  PopupParts parts;
  auto& popup = PopupFrame<PlayBackPopup>(layer, "PlayBackPopup", {560, 600}, "1 단계", false, parts);
  SceneObject& panel = *parts.panel;
  Label(Centered(panel, "Paused", {0.5f, 1}, {0, -120}, {400, 50}), "잠시 멈춤", 32, theme::INK_SOFT);
  Button& go =
      TextButton(panel, "Continue", {0.5f, 1}, {0, -230}, {400, 96}, "계속하기", theme::ACCENT, Color::White());
  Button& restart =
      TextButton(panel, "Restart", {0.5f, 1}, {0, -350}, {400, 96}, "처음부터 다시", SOFT_BUTTON, theme::INK);
  Button& list = TextButton(panel, "List", {0.5f, 1}, {0, -470}, {400, 96}, "단계 목록", SOFT_BUTTON, theme::INK);
  popup.SetViews(parts.title, &go, &restart, &list);
  return popup;
}

ClearPopup& BuildClearPopup(SceneObject& layer) {
  PopupParts parts;
  auto& popup = PopupFrame<ClearPopup>(layer, "ClearPopup", {620, 720}, "1 단계", false, parts);
  SceneObject& panel = *parts.panel;
  ClearPopup::Views views;
  views.stageText = parts.title;
  Label(Centered(panel, "Cleared", {0.5f, 1}, {0, -126}, {500, 50}), "클리어!", 36, theme::ACCENT_DARK,
        TextAlign::MiddleCenter, FontWeight::Bold);

  // The particles burst behind the stars.
  SceneObject& burst = Centered(panel, "Particle", {0.5f, 1}, {0, -250}, {10, 10});
  burst.AddComponent<ParticleBurst>().SetPicture("Effects/particle");
  views.particle = &burst;

  for (int i = 0; i < ClearPopup::MAX_STARS; ++i) {
    float size = i == 1 ? 150.f : 124.f;
    Vec2 at{(i - 1) * 150.f, i == 1 ? -240.f : -262.f};
    Picture(Centered(panel, "StarSlot" + std::to_string(i), {0.5f, 1}, at, {size, size}), "Icons/star_empty");
    SceneObject& star = Centered(panel, "Star" + std::to_string(i), {0.5f, 1}, at, {size, size});
    Picture(star, "Icons/star");
    views.starTransforms[i] = &star.Rect();
  }
  const char* messages[] = {"잘했어요!", "훌륭해요!", "완벽해요!"};
  for (int i = 0; i < ClearPopup::MAX_STARS; ++i) {
    SceneObject& message = Centered(panel, "Message" + std::to_string(i), {0.5f, 1}, {0, -380}, {500, 60});
    Label(message, messages[i], 40, theme::INK, TextAlign::MiddleCenter, FontWeight::Bold);
    views.messages[i] = &message;
  }

  SceneObject& reward = Centered(panel, "Reward", {0.5f, 1}, {0, -462}, {520, 70});
  SceneObject& coin = Centered(reward, "Coin", {0.5f, 0.5f}, {-70, 0}, {56, 56});
  Picture(coin, "Icons/coin");
  views.coinIcon = &coin;
  Text& amount = Label(Fill(reward, "Amount"), "0", 44, theme::ACCENT_DARK, TextAlign::MiddleCenter, FontWeight::Bold);
  views.coinText = &amount;
  views.reasonFontSize = 34;

  views.listButtonTf =
      &TextButton(panel, "List", {0.5f, 0}, {-150, 76}, {250, 96}, "목록", SOFT_BUTTON, theme::INK).Rect();
  views.nextGameButtonTf =
      &TextButton(panel, "Next", {0.5f, 0}, {130, 76}, {290, 96}, "다음 단계", theme::ACCENT, Color::White()).Rect();
  views.dicButtonTf = &WordListButton(panel).Rect();
  popup.SetViews(views);
  return popup;
}

DictionaryPopup& BuildDictionaryPopup(SceneObject& layer) {
  PopupParts parts;
  auto& popup = PopupFrame<DictionaryPopup>(layer, "DictionaryPopup", {640, 1000}, "낱말 풀이", true, parts);
  SceneObject& view = Centered(*parts.panel, "Words", {0.5f, 0.5f}, {0, -40}, {580, 840});
  Panel(view, theme::PANEL_PAGE, 24);
  VerticalStack& stack = VerticalScrollingList(view).rows;
  SceneObject& content = stack.Object();
  stack.SetPadding(12, 20);
  stack.SetSpacing(18);

  DictionaryPopup::Views views;
  views.content = &content.Rect();
  views.closeButton = parts.close;
  views.dictionaryItemPrefab = [](SceneObject& parent) -> SceneObject& {
    SceneObject& row = parent.AddChild("Word");
    row.Rect().anchorMin = {0, 1};
    row.Rect().anchorMax = {1, 1};
    row.Rect().pivot = {0.5f, 1};
    row.Rect().sizeDelta = {0, 100};
    SceneObject& name = row.AddChild("Name");
    name.Rect().Place({0, 1}, {24, -14}, {520, 44}, {0, 1});
    Text& nameText = Label(name, "", 34, theme::ACCENT_DARK, TextAlign::MiddleLeft, FontWeight::Bold);
    SceneObject& info = row.AddChild("Info");
    // The clue spans the row below the word; its height follows the text.
    info.Rect().anchorMin = {0, 1};
    info.Rect().anchorMax = {1, 1};
    info.Rect().pivot = {0.5f, 1};
    info.Rect().sizeDelta = {-48, 40};
    info.Rect().anchoredPosition = {0, -64};
    Text& infoText = Label(info, "", 28, theme::INK, TextAlign::UpperLeft);
    infoText.SetWrap(true);
    SceneObject& line = row.AddChild("Line");
    line.Rect().anchorMin = {0, 0};
    line.Rect().anchorMax = {1, 0};
    line.Rect().pivot = {0.5f, 0};
    line.Rect().sizeDelta = {-48, 2};
    line.Rect().anchoredPosition = {0, -10};  // in the gap under the row
    Panel(line, theme::SOFT).SetTakesHits(false);
    row.AddComponent<DictionaryItem>().SetViews(&nameText, &infoText);
    return row;
  };
  popup.SetViews(views);
  return popup;
}

}  // namespace wb
