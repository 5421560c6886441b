#include "persistence/Cipher.h"

namespace wb {
namespace {
std::unique_ptr<Cipher>& Slot() {
  static std::unique_ptr<Cipher> cipher;
  return cipher;
}
}  // namespace

void RegisterCipher(std::unique_ptr<Cipher> cipher) { Slot() = std::move(cipher); }

Cipher& CurrentCipher() {
  auto& slot = Slot();
  if (!slot) slot = MakePlatformCipher();
  if (!slot) throw CipherError("no cipher is registered for the save files");
  return *slot;
}

#if defined(__EMSCRIPTEN__)
// NettleCipher.cpp is left out of the browser build; its front end registers a cipher.
std::unique_ptr<Cipher> MakePlatformCipher() { return nullptr; }
#endif

}  // namespace wb
