#pragma once
// The save-file cipher in the browser: AES-128-CBC from the audited @noble/ciphers library,
// random bytes from the browser's crypto, Base64 from the browser.
#include "persistence/Cipher.h"

namespace wb {

class WebCipher : public Cipher {
 public:
  std::string EncryptCbc(std::string_view key, std::string_view iv, std::string_view plain) override;
  std::string DecryptCbc(std::string_view key, std::string_view iv, std::string_view body) override;
  std::string RandomBytes(std::size_t count) override;
  std::string EncodeBase64(std::string_view bytes) override;
  std::optional<std::string> DecodeBase64(std::string_view text, std::string& error) override;
};

}  // namespace wb
