#include "frontends/sdl/SharedLibrary.h"

#include <SDL.h>

namespace wb {

SharedLibrary::SharedLibrary(const std::string& file) : file_(file) {
  handle_ = SDL_LoadObject(file.c_str());
  if (!handle_) error_ = SDL_GetError();
}

void* SharedLibrary::Symbol(const char* name) {
  if (!handle_) return nullptr;
  void* symbol = SDL_LoadFunction(handle_, name);
  if (!symbol) error_ = file_ + " has no " + name;
  return symbol;
}

}  // namespace wb
