#pragma once
// The one sound manager: background music on one of two music channels, so that one tune can
// fade into another, and the sound effects on a third channel. It keeps the player's two
// switches (music, effects) in the preference store, applies them by muting the channels and
// tells listeners when a switch changes. The rest of the game only names a sound slot.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AudioChannel.h"
#include "platform/Listeners.h"
#include "platform/MonoSingleton.h"
#include "platform/Routine.h"

namespace wb {

/// One sound slot: its clip, and how many counted plays of it still sound.
struct Sound {
  const AudioClip* clip = nullptr;
  /// Plays started by PlayAutoVolume that are still counted; kept at run time only.
  int simultaneousPlayCount = 0;
};

enum class PlayingState { Playing = 0, Paused = 1, Stopped = 2 };

class SoundMgr : public MonoSingleton<SoundMgr> {
 public:
  static constexpr const char* MUSIC_PREF_KEY = "MusicPreference";
  static constexpr int MUSIC_ON = 1;
  static constexpr int MUSIC_OFF = 0;
  static constexpr const char* SOUND_PREF_KEY = "SoundPreference";
  static constexpr int SOUND_ON = 1;
  static constexpr int SOUND_OFF = 0;

  /// Most counted plays of one sound at once in PlayAutoVolume.
  int maxSimultaneousSounds = 7;

  Sound bgm1;
  Sound button1;
  Sound uncheckBlockUp;
  Sound blockSelect;
  Sound checkBlockRight;
  Sound blockFit;
  Sound blockMove;
  Sound clearStar;
  Sound clearTrophy;
  Sound clear;
  Sound popupOpen;

  Listeners<bool> MusicStatusChanged;
  Listeners<bool> SoundStatusChanged;

  /// Called once by the root when it wakes: claims the instance, makes the channels and
  /// applies the stored switches.
  void Initialize();

  /// The slot of that name (the names of the fields above); none for another name.
  Sound* FindSlot(std::string_view name);
  /// The slot names in the order of the fields.
  static const std::vector<std::string>& SlotNames();

  // --- channels -------------------------------------------------------------------------
  AudioChannel* ActiveBgmSource() const { return bgmSource_[activeBgmSourceIndex_]; }
  AudioChannel* UnActiveBgmSource() const { return bgmSource_[1 - activeBgmSourceIndex_]; }
  AudioChannel* SfxSource() const { return sfxSource_; }

  // --- the two switches ---------------------------------------------------------------------
  bool IsMusicON() const;
  bool IsSoundOn() const;
  /// Stores the switch and mutes or unmutes both music channels; the music goes on muted.
  /// Listeners hear the change only when the stored value differed.
  void SetMusicOn(bool isOn);
  /// The same for the effect channel.
  void SetSoundOn(bool isOn);
  void ToggleSound();
  /// Flips the music switch, pausing or resuming the music; always tells the listeners.
  void ToggleMusic();

  // --- effects --------------------------------------------------------------------------------
  /// Plays the slot once on the effect channel (silent while effects are off).
  void PlayOneShot(Sound& sound);
  /// Plays the slot once on the given channel, only while the music is on.
  void PlayOneShot(AudioChannel& source, Sound& sound);
  /// Plays the slot at a volume that falls with each overlapping play of it; at most
  /// maxSimultaneousSounds count at once and each is released 0.7 x the clip's length later.
  void PlayAutoVolume(Sound& sound);
  /// Cuts every effect that sounds.
  void StopSound();

  // --- music ----------------------------------------------------------------------------------
  void PlayMusic(Sound& music, bool loop);
  void PlayCrossFadeMusic(Sound& music, float fadeDuration);
  void PauseMusic();
  void ResumeMusic();
  void StopMusic();
  PlayingState MusicState() const { return musicState_; }
  int ActiveBgmSourceIndex() const { return activeBgmSourceIndex_; }

  /// Plays a slot by name through the instance, if there is one (the game's calls).
  static void Play(const std::string& slot);
  /// The slots requested through Play since the last ClearPlayed, in order (tests); the
  /// newest JOURNAL_KEPT at least (platform/Journal.h), never all of a long game.
  static const std::vector<std::string>& Played();
  static void ClearPlayed();

  static constexpr float AUTO_VOLUME_RELEASE = 0.7f;

 private:
  Routine CrossFade(float fadeDuration);
  Routine CountedPlay(Sound& sound);
  void MuteMusicChannels(bool mute);

  PlayingState musicState_ = PlayingState::Stopped;
  std::array<AudioChannel*, 2> bgmSource_{nullptr, nullptr};
  AudioChannel* sfxSource_ = nullptr;
  int activeBgmSourceIndex_ = 0;
  bool initialized_ = false;
};

}  // namespace wb
