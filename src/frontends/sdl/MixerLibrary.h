#pragma once
// SDL2_mixer, opened once the first frame is on screen instead of linked into the program:
// Debian builds it with a dozen decoders and synthesisers whose libraries would all load, and
// stay resident, before the game could draw anything, though the game only mixes. The types
// come from its header; the functions the game calls are found in the library here.
#include <memory>
#include <string>

#include <SDL_mixer.h>

#include "frontends/sdl/SharedLibrary.h"

namespace wb {

class MixerLibrary {
 public:
  static constexpr const char* FILE_NAME = "libSDL2_mixer-2.0.so.0";

  /// The library with every function below; none, with the reason in `error`, when the
  /// library or one of its functions is missing.
  static std::unique_ptr<MixerLibrary> Open(const std::string& file, std::string* error);

  decltype(&Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_QuerySpec) QuerySpec = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_QuickLoad_RAW) QuickLoadRaw = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_Playing) Playing = nullptr;
  decltype(&Mix_Paused) Paused = nullptr;
  decltype(&Mix_Pause) Pause = nullptr;
  decltype(&Mix_Resume) Resume = nullptr;
  decltype(&Mix_Volume) Volume = nullptr;
  decltype(&Mix_RegisterEffect) RegisterEffect = nullptr;
  decltype(&Mix_SetPostMix) SetPostMix = nullptr;

 private:
  explicit MixerLibrary(const std::string& file) : library_(file) {}
  bool FindAll();

  SharedLibrary library_;
};

}  // namespace wb
