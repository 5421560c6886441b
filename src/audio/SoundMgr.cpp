#include "audio/SoundMgr.h"

#include <algorithm>
#include <cmath>

#include "platform/FrameClock.h"
#include "platform/Host.h"
#include "platform/Journal.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/SceneObject.h"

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
    {"bgm2", &SoundMgr::bgm2},
    {"blockRefuse", &SoundMgr::blockRefuse},
    {"wordComplete", &SoundMgr::wordComplete},
    {"coinCount", &SoundMgr::coinCount},
    {"boomHint", &SoundMgr::boomHint},
    {"meanHint", &SoundMgr::meanHint},
};

std::vector<std::string>& PlayedSlots() {
  static std::vector<std::string> played;
  return played;
}

bool SameClip(const AudioClip* a, const AudioClip* b) { return a && b && a->name == b->name; }

int StoredPercent(const char* key) {
  return std::clamp(Prefs::GetInt(key, SoundMgr::FULL_VOLUME), 0, SoundMgr::FULL_VOLUME);
}
float Percent(int stored) { return static_cast<float>(stored) / static_cast<float>(SoundMgr::FULL_VOLUME); }
int ToPercent(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * SoundMgr::FULL_VOLUME));
}

// A light tap at a lift and a fit; a short "ta-da" at the clear (milliseconds on, off, on...).
const std::vector<int>& VibrationOf(Haptic haptic) {
  static const std::vector<int> none, tap{12}, pattern{30, 70, 30, 70, 60};
  return haptic == Haptic::Tap ? tap : haptic == Haptic::Pattern ? pattern : none;
}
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
  sfxSource_->SetVolume(SoundVolume());
  ApplyMusicLevels();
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

std::vector<std::string> SoundMgr::ClipNames() {
  std::vector<std::string> names;
  for (const std::string& slot : SlotNames())
    for (int take = 0; take < SoundRuleOf(slot).takes; ++take) names.push_back(TakeName(slot, take));
  return names;
}

void SoundMgr::SetTakes(Sound& sound, std::vector<const AudioClip*> takes) {
  sound.takes = std::move(takes);
  sound.clip = sound.takes.empty() ? nullptr : sound.takes.front();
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

// --- levels and vibration ---------------------------------------------------------------------

float SoundMgr::MusicVolume() const { return Percent(StoredPercent(MUSIC_VOLUME_PREF_KEY)); }
float SoundMgr::SoundVolume() const { return Percent(StoredPercent(SOUND_VOLUME_PREF_KEY)); }

void SoundMgr::SetMusicVolume(float volume) {
  Prefs::SetInt(MUSIC_VOLUME_PREF_KEY, ToPercent(volume));
  ApplyMusicLevels();
}

void SoundMgr::SetSoundVolume(float volume) {
  Prefs::SetInt(SOUND_VOLUME_PREF_KEY, ToPercent(volume));
  if (sfxSource_) sfxSource_->SetVolume(SoundVolume());
}

bool SoundMgr::IsHapticOn() const { return Prefs::GetInt(HAPTIC_PREF_KEY, 1) == 1; }
void SoundMgr::SetHapticOn(bool isOn) { Prefs::SetInt(HAPTIC_PREF_KEY, isOn ? 1 : 0); }

void SoundMgr::Vibrate(Haptic haptic) {
  if (haptic != Haptic::None && IsHapticOn()) Device::Vibrate(VibrationOf(haptic));
}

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

void SoundMgr::PlayAutoVolume(Sound& sound) { Routines::Start(CountedPlay(sound, sound.clip), this); }

Routine SoundMgr::CountedPlay(Sound& sound, const AudioClip* clip, float pitch) {
  if (sound.simultaneousPlayCount >= maxSimultaneousSounds) co_return;
  sound.simultaneousPlayCount += 1;
  float volumeScale = sound.simultaneousPlayCount == 1 ? 1.f : 1.f / static_cast<float>(sound.simultaneousPlayCount);
  if (sfxSource_) sfxSource_->PlayOneShot(clip, volumeScale, pitch);
  co_await WaitSeconds{AUTO_VOLUME_RELEASE * (clip ? clip->length / pitch : 0.f)};
  sound.simultaneousPlayCount -= 1;
}

// --- plays by the slot's rule -----------------------------------------------------------------

SoundMgr::Take SoundMgr::PickTake(Sound& sound, const SoundRule& rule, double now) {
  const int count = static_cast<int>(sound.takes.size());
  if (rule.pick == TakePick::Climb) {
    bool runGoesOn = sound.lastStartedAt >= 0 && (rule.runGap <= 0 || now - sound.lastStartedAt <= rule.runGap);
    sound.run = runGoesOn ? sound.run + 1 : 0;
    if (!rule.steps.empty()) {
      float semitones = rule.steps[std::min<std::size_t>(static_cast<std::size_t>(sound.run), rule.steps.size() - 1)];
      return {sound.clip, std::exp2(semitones / 12.f)};
    }
    if (count <= 1) return {sound.clip, 1};
    return {sound.takes[std::min(sound.run, count - 1)], 1};
  }
  if (count <= 1) return {sound.clip, 1};
  takeSeed_ ^= takeSeed_ << 13, takeSeed_ ^= takeSeed_ >> 17, takeSeed_ ^= takeSeed_ << 5;
  int take = static_cast<int>(takeSeed_ % static_cast<std::uint32_t>(count - 1));
  if (take >= sound.lastTake && sound.lastTake >= 0) ++take;  // never the take heard last
  sound.lastTake = take;
  return {sound.takes[take], 1};
}

void SoundMgr::PlayByRule(const std::string& name, Sound& sound) {
  const SoundRule& rule = SoundRuleOf(name);
  const double now = FrameClock::Time();
  const std::uint64_t frame = FrameClock::FrameCount();
  // A slot that starts a run again: the climbs it resets begin from their first take.
  for (const std::string& other : SlotNames())
    for (std::string_view by : SoundRuleOf(other).resetBy)
      if (by == name) FindSlot(other)->lastStartedAt = -1;
  if (rule.skipsPickUpFrame && frame == pickUpFrame_) return;
  if (sound.lastStartedAt >= 0 && now - sound.lastStartedAt < rule.minGap) return;
  if (rule.voices > 0 && sound.simultaneousPlayCount >= rule.voices) return;
  const Take take = PickTake(sound, rule, now);
  sound.lastStartedAt = now;
  if (rule.pickUp) pickUpFrame_ = frame;
  Vibrate(rule.haptic);
  if (rule.voices > 0) Routines::Start(CountedPlay(sound, take.clip, take.pitch), this);
  else if (sfxSource_) sfxSource_->PlayOneShot(take.clip, 1, take.pitch);
  if (rule.duckSeconds > 0) Duck(rule.duckSeconds);
}

// --- the music's level: its place in a cross-fade, the player's level, the duck ---------------

void SoundMgr::SetFade(int channel, float volume) {
  fade_[channel] = std::clamp(volume, 0.f, 1.f);
  if (bgmSource_[channel]) bgmSource_[channel]->SetVolume(fade_[channel] * MusicVolume() * duck_);
}

void SoundMgr::ApplyMusicLevels() {
  for (int i = 0; i < 2; ++i) SetFade(i, fade_[i]);
}

void SoundMgr::Duck(float seconds) {
  duckUntil_ = std::max(duckUntil_, FrameClock::Time() + seconds);
  if (!ducking_) Routines::Start(Ducking(), this);
}

// The music glides down under the big moment and back up after it, a little each frame.
Routine SoundMgr::Ducking() {
  ducking_ = true;
  for (;;) {
    const bool under = FrameClock::Time() < duckUntil_;
    const float dt = FrameClock::DeltaTime();
    if (under) duck_ = std::max(DUCK_LEVEL, duck_ - dt * (1 - DUCK_LEVEL) / DUCK_DOWN_SECONDS);
    else duck_ = std::min(1.f, duck_ + dt * (1 - DUCK_LEVEL) / DUCK_UP_SECONDS);
    ApplyMusicLevels();
    if (!under && duck_ >= 1) break;
    co_await NextFrame{};
  }
  ducking_ = false;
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
  // A fade still under way gives way to the new one, which takes the old tune down from where
  // it stands.
  crossFade_.Stop();
  crossFade_ = Routines::Start(CrossFade(fadeDuration), this);
}

Routine SoundMgr::CrossFade(float fadeDuration) {
  float percent = 0;
  const float outFrom = fade_[1 - activeBgmSourceIndex_];
  while (percent < 1) {
    // A zero-length fade is a cut: the new tune is at full volume on the first step.
    percent += fadeDuration > 0 ? FrameClock::DeltaTime() / fadeDuration : 1.f;
    float in = std::clamp(percent, 0.f, 1.f);
    SetFade(activeBgmSourceIndex_, in);
    SetFade(1 - activeBgmSourceIndex_, outFrom * (1 - in));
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
  if (Sound* sound = mgr->FindSlot(slot)) mgr->PlayByRule(slot, *sound);
  else Log::Warning("no sound slot named " + slot);
}

const std::vector<std::string>& SoundMgr::Played() { return PlayedSlots(); }
void SoundMgr::ClearPlayed() { PlayedSlots().clear(); }

}  // namespace wb
