#include "frontends/sdl/MixerLibrary.h"

namespace wb {

std::unique_ptr<MixerLibrary> MixerLibrary::Open(const std::string& file, std::string* error) {
  std::unique_ptr<MixerLibrary> mixer(new MixerLibrary(file));
  if (mixer->FindAll()) return mixer;
  if (error) *error = mixer->library_.Error();
  return nullptr;
}

bool MixerLibrary::FindAll() {
  SharedLibrary& l = library_;
  return l.Find(OpenAudio, "Mix_OpenAudio") && l.Find(CloseAudio, "Mix_CloseAudio") &&
         l.Find(QuerySpec, "Mix_QuerySpec") && l.Find(AllocateChannels, "Mix_AllocateChannels") &&
         l.Find(QuickLoadRaw, "Mix_QuickLoad_RAW") && l.Find(FreeChunk, "Mix_FreeChunk") &&
         l.Find(PlayChannelTimed, "Mix_PlayChannelTimed") && l.Find(HaltChannel, "Mix_HaltChannel") &&
         l.Find(Playing, "Mix_Playing") && l.Find(Paused, "Mix_Paused") && l.Find(Pause, "Mix_Pause") &&
         l.Find(Resume, "Mix_Resume") && l.Find(Volume, "Mix_Volume") && l.Find(RegisterEffect, "Mix_RegisterEffect") &&
         l.Find(SetPostMix, "Mix_SetPostMix");
}

}  // namespace wb
