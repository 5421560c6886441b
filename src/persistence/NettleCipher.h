#pragma once
// The native save-file cipher: Nettle's AES-128 in CBC mode with PKCS#7 padding and its
// Base64, random bytes from the kernel. Nettle picks the processor's AES instructions at run
// time and needs nothing set up or loaded first, so neither the start nor a save pays for more
// than the bytes it ciphers.
#include <memory>
#include <vector>

#include "persistence/Cipher.h"

namespace wb {

class NettleCipher : public Cipher {
 public:
  std::string EncryptCbc(std::string_view key, std::string_view iv, std::string_view plain) override;
  std::string DecryptCbc(std::string_view key, std::string_view iv, std::string_view body) override;
  std::string RandomBytes(std::size_t count) override;
  std::string EncodeBase64(std::string_view bytes) override;
  std::optional<std::string> DecodeBase64(std::string_view text, std::string& error) override;
  std::string EncryptToBase64(std::string_view key, std::string_view iv, std::string_view plain) override;

 private:
  std::vector<unsigned char> envelope_;  // vector and body of the last save, kept for its capacity
};

}  // namespace wb
