#pragma once
// The one sound manager: background music on one of two music channels, so that one tune can
// fade into another, and the sound effects on a third channel. It keeps the player's two
// switches (music, effects) in the preference store, applies them by muting the channels and
// tells listeners when a switch changes. The rest of the game only names a sound slot; the
// slot's rule (audio/SoundRules.h) picks one of its takes, keeps its repeats apart and its
// voices few, and ducks the music under the big moments. Beside the switches, the player sets a
// level for the music and one for the effects, and a switch for the phone's vibration.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "audio/SoundRules.h"
#include "platform/AudioChannel.h"
#include "platform/Listeners.h"
#include "platform/MonoSingleton.h"
#include "platform/Routine.h"

namespace wb {

/// One sound slot: its clip, and how many counted plays of it still sound.
struct Sound {
  explicit Sound(const AudioClip* sound = nullptr) : clip(sound) {}
  const AudioClip* clip = nullptr;
  /// Plays started by PlayAutoVolume that are still counted; kept at run time only.
  int simultaneousPlayCount = 0;
  /// Every take of the sound, `clip` first; a play picks one by the slot's rule.
  std::vector<const AudioClip*> takes;
  // What the rule needs to know of the plays so far (run time only).
  double lastStartedAt = -1;
  int lastTake = -1;
  int run = 0;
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
  static constexpr const char* HAPTIC_PREF_KEY = "HapticPreference";
  /// The two levels, stored as percentages; a switch turned off keeps its level.
  static constexpr const char* MUSIC_VOLUME_PREF_KEY = "MusicVolume";
  static constexpr const char* SOUND_VOLUME_PREF_KEY = "SoundVolume";
  static constexpr int FULL_VOLUME = 100;
  /// The music under the clear and its stars, about 8 dB down.
  static constexpr float DUCK_LEVEL = 0.4f;
  static constexpr float DUCK_DOWN_SECONDS = 0.12f, DUCK_UP_SECONDS = 0.6f;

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
  // The play music, and the sounds of a refused drop, a finished word, the coins counted at a
  // clear, the bomb and the meaning hint.
  Sound bgm2;
  Sound blockRefuse;
  Sound wordComplete;
  Sound coinCount;
  Sound boomHint;
  Sound meanHint;

  Listeners<bool> MusicStatusChanged;
  Listeners<bool> SoundStatusChanged;

  /// Called once by the root when it wakes: claims the instance, makes the channels and
  /// applies the stored switches.
  void Initialize();

  /// The slot of that name (the names of the fields above); none for another name.
  Sound* FindSlot(std::string_view name);
  /// The slot names in the order of the fields.
  static const std::vector<std::string>& SlotNames();
  /// Every clip the slots play: each slot's takes, named by TakeName.
  static std::vector<std::string> ClipNames();
  /// Gives the slot its takes (the first is also its clip).
  static void SetTakes(Sound& sound, std::vector<const AudioClip*> takes);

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

  // --- the levels and the vibration ----------------------------------------------------------
  /// 0..1, stored; the switch is apart from it.
  float MusicVolume() const;
  void SetMusicVolume(float volume);
  float SoundVolume() const;
  void SetSoundVolume(float volume);
  bool IsHapticOn() const;
  void SetHapticOn(bool isOn);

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

  /// Plays a slot by name through the instance, if there is one (the game's calls), by the
  /// slot's rule: a take picked, a repeat too soon or a voice too many dropped, the music
  /// ducked under it, the phone's vibration where the rule has one.
  static void Play(const std::string& slot);
  /// Plays the slot by its rule (see Play).
  void PlayByRule(const std::string& name, Sound& sound);
  /// The level the music is ducked to now (1: not ducked).
  float MusicDuck() const { return duck_; }
  /// The slots requested through Play since the last ClearPlayed, in order (tests); the
  /// newest JOURNAL_KEPT at least (platform/Journal.h), never all of a long game.
  static const std::vector<std::string>& Played();
  static void ClearPlayed();

  static constexpr float AUTO_VOLUME_RELEASE = 0.7f;

 private:
  Routine CrossFade(float fadeDuration);
  Routine CountedPlay(Sound& sound, const AudioClip* clip, float pitch = 1);
  Routine Ducking();
  void MuteMusicChannels(bool mute);
  void SetFade(int channel, float volume);
  void ApplyMusicLevels();
  struct Take {
    const AudioClip* clip;
    float pitch;
  };
  Take PickTake(Sound& sound, const SoundRule& rule, double now);
  void Duck(float seconds);
  void Vibrate(Haptic haptic);

  PlayingState musicState_ = PlayingState::Stopped;
  std::array<AudioChannel*, 2> bgmSource_{nullptr, nullptr};
  AudioChannel* sfxSource_ = nullptr;
  int activeBgmSourceIndex_ = 0;
  bool initialized_ = false;
  RoutineHandle crossFade_;
  std::array<float, 2> fade_{1, 1};  // each music channel's place in a cross-fade
  float duck_ = 1;
  double duckUntil_ = -1;
  bool ducking_ = false;
  std::uint64_t pickUpFrame_ = ~std::uint64_t{0};
  std::uint32_t takeSeed_ = 0x9e3779b9u;  // the sound's own draws: the game's random source stays untouched
};

}  // namespace wb
