#include "platform/AudioOutput.h"

#include "platform/Log.h"
#include "platform/OggInfo.h"
#include "platform/Resources.h"

namespace wb {

const AudioClip* AudioOutput::LoadClip(const std::string& name) {
  auto& slot = clips_[name];
  if (!slot) {
    slot = std::make_unique<AudioClip>();
    slot->name = name;
    Load(*slot);
  }
  return slot.get();
}

void AudioOutput::Load(AudioClip& clip) {
  auto bytes = Resources::Bytes(ResourceName(clip.name));
  auto info = bytes ? ReadOggVorbisInfo(*bytes) : std::nullopt;
  if (!info) {
    Log::Warning("the sound " + clip.name + " is missing or damaged; it stays silent");
    return;
  }
  clip.length = info->Seconds();
}

}  // namespace wb
