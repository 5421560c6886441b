// The settings popup's two switches, tapped through the real input path, act on the sound
// manager: effects off silences every later effect at once, music off pauses the title music
// and on resumes it, and both stay as set when the game starts again.
#include <gtest/gtest.h>

#include "shell/ShellFixture.h"

namespace wb {
namespace {

class SettingsSwitchTest : public test::ShellTest {
 protected:
  /// The title's opening played out (its music starts), then the main menu's settings popup.
  void OpenSettings() {
    Step(2.5f);
    TapAndWait("TitleScreen/TapArea");
    ASSERT_EQ(Active(), ScreenId::Main);
    TapAndWait("MainScreen/Settings");
    ASSERT_TRUE(MonoSingleton<PopupMgr>::Instance()->IsShowing(PopupId::Setting));
  }
  const HeadlessAudio::Channel& Music() { return *host.audio.FindChannel("Bgm Source 1"); }
  const HeadlessAudio::Channel& Effects() { return *host.audio.FindChannel("Sfx source"); }
  SoundMgr& Sounds() { return *MonoSingleton<SoundMgr>::Instance(); }
  std::string SwitchPicture(const char* row) {
    return At(std::string("SettingPopup/Panel/") + row + "/Switch").GetComponent<Image>()->Picture();
  }
};

TEST_F(SettingsSwitchTest, TheSwitchesActOnTheSoundAndSurviveARestart) {
  Launch(Stages(3));
  OpenSettings();
  EXPECT_EQ(Music().clip, "bgm1");
  EXPECT_TRUE(Music().playing && !Music().paused && !Music().muted);
  EXPECT_EQ(SwitchPicture("Sound"), "UI/switch_on");

  // Effects off: the tap's own sound is heard, then nothing more.
  host.audio.ClearEvents();
  TapOn("SettingPopup/Panel/Sound/Switch");
  EXPECT_EQ(host.audio.HeardOneShots(), (std::vector<std::string>{"button1"}));
  EXPECT_TRUE(Effects().muted);
  EXPECT_FALSE(Sounds().IsSoundOn());
  EXPECT_EQ(SwitchPicture("Sound"), "UI/switch_off");
  TapOn("SettingPopup/Panel/Music/Switch");  // its button sound is silent now
  EXPECT_EQ(host.audio.HeardOneShots(), (std::vector<std::string>{"button1"}));

  // Music off: paused and muted.
  EXPECT_TRUE(Music().paused && Music().muted);
  EXPECT_EQ(Sounds().MusicState(), PlayingState::Paused);
  EXPECT_EQ(SwitchPicture("Music"), "UI/switch_off");

  // Music on again: the same tune goes on where it was.
  TapOn("SettingPopup/Panel/Music/Switch");
  EXPECT_TRUE(Music().playing && !Music().paused && !Music().muted);
  TapOn("SettingPopup/Panel/Music/Switch");
  ASSERT_TRUE(Music().paused);

  // Started again: both switches as they were left, the music silent through the opening.
  Relaunch(Stages(3));
  host.audio.ClearEvents();
  EXPECT_FALSE(Sounds().IsSoundOn());
  EXPECT_FALSE(Sounds().IsMusicON());
  EXPECT_TRUE(Effects().muted);
  OpenSettings();
  EXPECT_EQ(SwitchPicture("Sound"), "UI/switch_off");
  EXPECT_EQ(SwitchPicture("Music"), "UI/switch_off");
  EXPECT_TRUE(Music().muted);
  EXPECT_TRUE(host.audio.HeardOneShots().empty());  // the taps and the popup, all silent

  // Switching the music on brings the title music in at once.
  TapOn("SettingPopup/Panel/Music/Switch");
  EXPECT_TRUE(Music().playing && !Music().paused && !Music().muted);
  EXPECT_EQ(Music().clip, "bgm1");
}

}  // namespace
}  // namespace wb
