#include "scene/ShellScene.h"

#include "scene/Build.h"
#include "scene/Theme.h"
#include "shell/popups/PlayPopups.h"
#include "shell/screens/ListScreen.h"

namespace wb {
namespace {

using namespace build;

// A popup's frame: the dimming backdrop (it takes every press, so nothing below is touched)
// and the panel that grows open.
template <class P>
P& PopupFrame(SceneObject& layer, const std::string& name, Vec2 panelSize, const std::string& title, SceneObject*& panel) {
  SceneObject& root = Fill(layer, name);
  P& popup = root.AddComponent<P>();
  Image& backdrop = Panel(Fill(root, "Backdrop"), Color(0, 0, 0, 0.35f));
  panel = &Centered(root, "Panel", {0.5f, 0.5f}, {0, 0}, panelSize);
  Panel(*panel, theme::PANEL, 36);
  Label(Node(*panel, "Title", {0.5f, 1}, {0, -36}, {panelSize.x - 60, 64}), title, 44, theme::INK,
        TextAlign::MiddleCenter, FontWeight::Bold);
  popup.SetFrame(&backdrop, &panel->Rect());
  return popup;
}

ClearPopup& BuildClear(SceneObject& layer) {
  SceneObject* panel = nullptr;
  auto& popup = PopupFrame<ClearPopup>(layer, "ClearPopup", {600, 560}, "스테이지 클리어!", panel);
  std::array<Image*, 3> stars{};
  for (int i = 0; i < 3; ++i) {
    SceneObject& star = Centered(*panel, "Star" + std::to_string(i), {0.5f, 1}, {(i - 1) * 130.f, i == 1 ? -190.f : -205.f},
                                 {i == 1 ? 130.f : 110.f, i == 1 ? 130.f : 110.f});
    stars[i] = &star.AddComponent<Image>();
    stars[i]->SetPicture("Icons/star");
  }
  SceneObject& reward = Centered(*panel, "Reward", {0.5f, 0.5f}, {0, -40}, {300, 70});
  Centered(reward, "Coin", {0, 0.5f}, {60, 0}, {56, 56}).AddComponent<Image>().SetPicture("Icons/coin");
  Text& coins = Label(Centered(reward, "Amount", {0.5f, 0.5f}, {30, 0}, {180, 64}), "0", 44, theme::ACCENT_DARK,
                      TextAlign::MiddleCenter, FontWeight::Bold);
  Button& list = TextButton(*panel, "List", {0.5f, 0}, {-140, 60}, {240, 88}, "목록", Color::Hex(0xEADCCB), theme::INK);
  Button& next = TextButton(*panel, "Next", {0.5f, 0}, {140, 60}, {240, 88}, "다음 스테이지", theme::ACCENT, Color::White());
  popup.SetViews(stars, &coins, &next, &list);
  return popup;
}

PlayBackPopup& BuildPlayBack(SceneObject& layer) {
  SceneObject* panel = nullptr;
  auto& popup = PopupFrame<PlayBackPopup>(layer, "PlayBackPopup", {560, 520}, "잠시 멈춤", panel);
  Button& go = TextButton(*panel, "Continue", {0.5f, 1}, {0, -170}, {400, 88}, "계속하기", theme::ACCENT, Color::White());
  Button& restart = TextButton(*panel, "Restart", {0.5f, 1}, {0, -280}, {400, 88}, "처음부터 다시", Color::Hex(0xEADCCB), theme::INK);
  Button& list = TextButton(*panel, "List", {0.5f, 1}, {0, -390}, {400, 88}, "스테이지 목록", Color::Hex(0xEADCCB), theme::INK);
  popup.SetViews(&go, &restart, &list);
  return popup;
}

SettingPopup& BuildSetting(SceneObject& layer) {
  SceneObject* panel = nullptr;
  auto& popup = PopupFrame<SettingPopup>(layer, "SettingPopup", {560, 400}, "설정", panel);
  Label(Centered(*panel, "Note", {0.5f, 0.5f}, {0, 10}, {480, 60}), "소리와 음악 설정은 곧 찾아와요", 28, theme::INK_SOFT);
  Button& close = TextButton(*panel, "Close", {0.5f, 0}, {0, 50}, {300, 88}, "닫기", theme::ACCENT, Color::White());
  popup.SetViews(&close);
  return popup;
}

}  // namespace

std::vector<Popup*> BuildPopups(SceneObject& layer) {
  return {&BuildClear(layer), &BuildPlayBack(layer), &BuildSetting(layer)};
}

ListScreen& BuildListScreen(SceneObject& screens) {
  SceneObject& screen = Fill(screens, "ListScreen");
  ListScreen& list = screen.AddComponent<ListScreen>();
  Label(Centered(screen, "Title", {0.5f, 1}, {0, -180}, {640, 80}), "스테이지", 56, theme::INK, TextAlign::MiddleCenter,
        FontWeight::Bold);
  Text& progress = Label(Centered(screen, "Progress", {0.5f, 0.5f}, {0, 120}, {640, 70}), "", 40, theme::INK_SOFT);
  Button& play = TextButton(screen, "Play", {0.5f, 0.5f}, {0, -20}, {420, 100}, "이어서 하기", theme::ACCENT, Color::White());
  Button& back = TextButton(screen, "Back", {0.5f, 0.5f}, {0, -150}, {420, 100}, "처음으로", Color::Hex(0xEADCCB), theme::INK);
  list.SetViews(&progress, &play, &back);
  return list;
}

}  // namespace wb
