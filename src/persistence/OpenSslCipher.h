#pragma once
// The native save-file cipher: OpenSSL's libcrypto (EVP AES-128-CBC, RAND_bytes, EVP Base64).
#include "persistence/Cipher.h"

namespace wb {

class OpenSslCipher : public Cipher {
 public:
  std::string EncryptCbc(std::string_view key, std::string_view iv, std::string_view plain) override;
  std::string DecryptCbc(std::string_view key, std::string_view iv, std::string_view body) override;
  std::string RandomBytes(std::size_t count) override;
  std::string EncodeBase64(std::string_view bytes) override;
  std::optional<std::string> DecodeBase64(std::string_view text, std::string& error) override;
};

}  // namespace wb
