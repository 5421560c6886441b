#include "audio/SoundMgr.h"

#include <algorithm>

#include "platform/FrameClock.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/SceneObject.h"
#include "platform/Journal.h"

namespace wb {
namespace {
struct SlotEntry {
  const char* name;
  Sound SoundMgr::*slot;
};
constexpr SlotEntry SLOTS[] = {
    {"bgm1", &SoundMgr::bgm1},
    {"button1", &SoundMgr::button1},
    {"uncheckBlockUp", &SoundMgr::uncheckBlockUp},
    {"blockSelect", &SoundMgr::blockSelect},
    {"checkBlockRight", &SoundMgr::checkBlockRight},
    {"blockFit", &SoundMgr::blockFit},
    {"blockMove", &SoundMgr::blockMove},
    {"clearStar", &SoundMgr::clearStar},
    {"clearTrophy", &SoundMgr::clearTrophy},
    {"clear", &SoundMgr::clear},
    {"popupOpen", &SoundMgr::popupOpen},
};

std::vector<std::string>& PlayedSlots() {
  static std::vector<std::string> played;
  return played;
}

bool SameClip(const AudioClip* a, const AudioClip* b) { return a && b && a->name == b->name; }
}  // namespace

void SoundMgr::Initialize() {
  if (!SetInstance() || initialized_) return;
  initialized_ = true;
  for (int i = 0; i < 2; ++i) {
    AudioChannel& channel = Object().AddChild("Bgm Source " + std::to_string(i + 1)).AddComponent<AudioChannel>();
    channel.SetLoop(true);
    bgmSource_[i] = &channel;
  }
  sfxSource_ = &Object().AddChild("Sfx source").AddComponent<AudioChannel>();
  sfxSource_->SetLoop(false);
  // Each call stores the value it has just read, so neither fires its event here.
  SetMusicOn(IsMusicON());
  SetSoundOn(IsSoundOn());
}

Sound* SoundMgr::FindSlot(std::string_view name) {
  for (const SlotEntry& e : SLOTS)
    if (name == e.name) return &(this->*e.slot);
  return nullptr;
}

const std::vector<std::string>& SoundMgr::SlotNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list;
    for (const SlotEntry& e : SLOTS) list.emplace_back(e.name);
    return list;
  }();
  return names;
}

// --- switches ---------------------------------------------------------------------------------

bool SoundMgr::IsMusicON() const { return Prefs::GetInt(MUSIC_PREF_KEY, MUSIC_ON) == MUSIC_ON; }
bool SoundMgr::IsSoundOn() const { return Prefs::GetInt(SOUND_PREF_KEY, SOUND_ON) == SOUND_ON; }

void SoundMgr::MuteMusicChannels(bool mute) {
  for (AudioChannel* channel : bgmSource_)
    if (channel) channel->SetMute(mute);
}

void SoundMgr::SetMusicOn(bool isOn) {
  int stored = Prefs::GetInt(MUSIC_PREF_KEY, MUSIC_ON);
  int value = isOn ? MUSIC_ON : MUSIC_OFF;
  Prefs::SetInt(MUSIC_PREF_KEY, value);
  MuteMusicChannels(!isOn);
  if (value != stored) MusicStatusChanged.Invoke(isOn);
}

void SoundMgr::SetSoundOn(bool isOn) {
  int stored = Prefs::GetInt(SOUND_PREF_KEY, SOUND_ON);
  int value = isOn ? SOUND_ON : SOUND_OFF;
  Prefs::SetInt(SOUND_PREF_KEY, value);
  if (sfxSource_) sfxSource_->SetMute(!isOn);
  if (value != stored) SoundStatusChanged.Invoke(isOn);
}

void SoundMgr::ToggleSound() { SetSoundOn(!IsSoundOn()); }

void SoundMgr::ToggleMusic() {
  if (IsMusicON()) {
    Prefs::SetInt(MUSIC_PREF_KEY, MUSIC_OFF);
    if (musicState_ == PlayingState::Playing) PauseMusic();
    MusicStatusChanged.Invoke(false);
    MuteMusicChannels(true);
  } else {
    Prefs::SetInt(MUSIC_PREF_KEY, MUSIC_ON);
    if (musicState_ == PlayingState::Paused) ResumeMusic();
    MusicStatusChanged.Invoke(true);
    MuteMusicChannels(false);
  }
}

// --- effects ----------------------------------------------------------------------------------

void SoundMgr::PlayOneShot(Sound& sound) {
  if (sfxSource_) sfxSource_->PlayOneShot(sound.clip, 1);
}

void SoundMgr::PlayOneShot(AudioChannel& source, Sound& sound) {
  if (IsMusicON()) source.PlayOneShot(sound.clip, 1);
}

void SoundMgr::PlayAutoVolume(Sound& sound) { Routines::Start(CountedPlay(sound), this); }

Routine SoundMgr::CountedPlay(Sound& sound) {
  if (sound.simultaneousPlayCount >= maxSimultaneousSounds) co_return;
  sound.simultaneousPlayCount += 1;
  float volumeScale = sound.simultaneousPlayCount == 1 ? 1.f : 1.f / static_cast<float>(sound.simultaneousPlayCount);
  if (sfxSource_) sfxSource_->PlayOneShot(sound.clip, volumeScale);
  co_await WaitSeconds{AUTO_VOLUME_RELEASE * (sound.clip ? sound.clip->length : 0.f)};
  sound.simultaneousPlayCount -= 1;
}

void SoundMgr::StopSound() {
  if (sfxSource_) sfxSource_->Stop();
}

// --- music ------------------------------------------------------------------------------------

void SoundMgr::PlayMusic(Sound& music, bool loop) {
  AudioChannel* active = ActiveBgmSource();
  if (!active) return;
  if (musicState_ == PlayingState::Paused) {
    active->UnPause();
  } else if (musicState_ == PlayingState::Playing && SameClip(active->Clip(), music.clip)) {
    return;  // the tune goes on undisturbed
  }
  active->SetClip(music.clip);
  active->SetLoop(loop);
  active->Play();
  musicState_ = PlayingState::Playing;
}

void SoundMgr::PlayCrossFadeMusic(Sound& music, float fadeDuration) {
  if (!ActiveBgmSource() || SameClip(ActiveBgmSource()->Clip(), music.clip)) return;
  if (musicState_ == PlayingState::Paused)
    for (AudioChannel* channel : bgmSource_) channel->UnPause();
  activeBgmSourceIndex_ = 1 - activeBgmSourceIndex_;
  ActiveBgmSource()->SetClip(music.clip);
  ActiveBgmSource()->Play();
  Routines::Start(CrossFade(fadeDuration), this);
}

Routine SoundMgr::CrossFade(float fadeDuration) {
  float percent = 0;
  while (percent < 1) {
    // A zero-length fade is a cut: the new tune is at full volume on the first step.
    percent += fadeDuration > 0 ? FrameClock::DeltaTime() / fadeDuration : 1.f;
    float in = std::clamp(percent, 0.f, 1.f);
    ActiveBgmSource()->SetVolume(in);
    UnActiveBgmSource()->SetVolume(1 - in);
    co_await NextFrame{};
  }
  UnActiveBgmSource()->Stop();
}

void SoundMgr::PauseMusic() {
  if (musicState_ != PlayingState::Playing) return;
  for (AudioChannel* channel : bgmSource_)
    if (channel) channel->Pause();
  musicState_ = PlayingState::Paused;
}

void SoundMgr::ResumeMusic() {
  if (musicState_ != PlayingState::Paused) return;
  for (AudioChannel* channel : bgmSource_)
    if (channel) channel->UnPause();
  musicState_ = PlayingState::Playing;
}

void SoundMgr::StopMusic() {
  for (AudioChannel* channel : bgmSource_) {
    if (!channel) continue;
    channel->Stop();
    channel->SetClip(nullptr);
  }
  musicState_ = PlayingState::Stopped;
}

// --- the game's calls -------------------------------------------------------------------------

void SoundMgr::Play(const std::string& slot) {
  AppendToJournal(PlayedSlots(), slot);
  // Sounds are never worth a new object during shutdown.
  if (MonoSingleton<SoundMgr>::AppIsClosing()) return;
  SoundMgr* mgr = MonoSingleton<SoundMgr>::Instance();
  if (!mgr) return;
  if (Sound* sound = mgr->FindSlot(slot)) mgr->PlayOneShot(*sound);
  else Log::Warning("no sound slot named " + slot);
}

const std::vector<std::string>& SoundMgr::Played() { return PlayedSlots(); }
void SoundMgr::ClearPlayed() { PlayedSlots().clear(); }

}  // namespace wb
