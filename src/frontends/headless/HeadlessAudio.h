#pragma once
// The headless front end's sound output: silent, it records what the game asked of each
// channel (what started, stopped, paused, at which volume, muted or not) for tests to read.
#include <string>
#include <vector>

#include "platform/AudioOutput.h"

namespace wb {

class HeadlessAudio : public AudioOutput {
 public:
  enum class Op { Start, OneShot, Pause, Resume, Stop, Level, Loop, Close };

  /// One call as the output heard it, with the channel's level at that moment.
  struct Event {
    Op op;
    std::string channel;
    std::string clip;  // Start and OneShot
    float volume = 1;
    bool muted = false;
    float volumeScale = 1;  // OneShot
    bool loop = false;
    float pitch = 1;  // OneShot
    /// The level a listener would hear the play at: 0 when muted.
    float Heard() const { return muted ? 0.f : volume * volumeScale; }
  };

  /// A channel as it stands now.
  struct Channel {
    std::string name;
    std::string clip;  // of the main play; empty when none was started
    bool loop = false;
    float volume = 1;
    bool muted = false;
    bool playing = false;  // the main play was started and not stopped
    bool paused = false;
    bool closed = false;
  };

  /// The calls heard, oldest first: the newest JOURNAL_KEPT at least (platform/Journal.h).
  const std::vector<Event>& Events() const { return events_; }
  void ClearEvents() { events_.clear(); }
  /// The newest open channel of that name; none when there is no such channel.
  const Channel* FindChannel(const std::string& name) const;
  /// The one-shot plays heard so far, in order, as clip names (muted plays left out).
  std::vector<std::string> HeardOneShots() const;

  int OpenChannel(const std::string& name) override;
  void CloseChannel(int channel) override;
  void Start(int channel, const AudioClip& clip, bool loop) override;
  void SetLoop(int channel, bool loop) override;
  void SetLevel(int channel, float volume, bool muted) override;
  void Pause(int channel) override;
  void Resume(int channel) override;
  void Stop(int channel) override;
  void PlayOneShot(int channel, const AudioClip& clip, float volumeScale, float pitch = 1) override;

 private:
  Channel* At(int channel);
  void Record(Op op, const Channel& c, const std::string& clip = {}, float volumeScale = 1);

  std::vector<Channel> channels_;
  std::vector<Event> events_;
};

}  // namespace wb
