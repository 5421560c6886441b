#pragma once
// The whole game scene for tests of the screens and popups around the play: objects found by
// their path under a screen or popup, taps on them through the real input path, and the
// screen fade waited out.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "play/StagePlayFixture.h"
#include "shell/screens/ListButton.h"
#include "shell/screens/ListButtonController.h"
#include "shell/screens/TitleScreen.h"

namespace wb::test {

class ShellTest : public StagePlayFixture {
 protected:
  /// Stages of one block each: `count` of them.
  static std::vector<StageDocs> Stages(int count) { return std::vector<StageDocs>(count, OneBlockStage()); }

  /// An object by a path whose first name is a screen's or popup's root ("MainScreen/Play").
  SceneObject& At(const std::string& path) {
    auto slash = path.find('/');
    SceneObject* root = scene().FindObject(path.substr(0, slash));
    SceneObject* found = root && slash != std::string::npos ? root->Find(path.substr(slash + 1)) : root;
    EXPECT_NE(found, nullptr) << path;
    return found ? *found : scene().Root();
  }
  Text* TextAt(const std::string& path) { return At(path).GetComponentInChildren<Text>(true); }
  void TapOn(const std::string& path) { Tap(At(path)); }
  /// A tap, then the screen fade (or a popup's opening) waited out.
  void TapAndWait(const std::string& path) {
    TapOn(path);
    Step(0.7f);
  }
  void PressBack() {
    Input::PushKey(Key::Back);
    Frame();
  }
  /// Straight to a screen, without a fade.
  void Show(ScreenId id) {
    Screens()->ShowScreenById(id, true, nullptr, false, 0);
    Frame();
  }
  ScreenId Active() { return Screens()->ActiveScreen() ? Screens()->ActiveScreen()->ID() : ScreenId::Empty; }
  bool Shown(const std::string& path) { return At(path).ActiveInHierarchy(); }
  ListButtonController* Pager() { return scene().FindAnyComponent<ListButtonController>(); }
  bool Usable(const std::string& path) {
    Button* button = At(path).GetComponentInChildren<Button>(true);
    return button && button->Interactable();
  }
};

}  // namespace wb::test
