#pragma once
// The native save-file cipher: OpenSSL's libcrypto (its AES block functions in CBC mode with
// PKCS#7 padding, EVP Base64), random bytes from the kernel. Nothing is looked up per use: a
// save costs little more than its write.
#include <memory>

#include "persistence/Cipher.h"

namespace wb {

class OpenSslCipher : public Cipher {
 public:
  OpenSslCipher();
  ~OpenSslCipher() override;

  std::string EncryptCbc(std::string_view key, std::string_view iv, std::string_view plain) override;
  std::string DecryptCbc(std::string_view key, std::string_view iv, std::string_view body) override;
  std::string RandomBytes(std::size_t count) override;
  std::string EncodeBase64(std::string_view bytes) override;
  std::optional<std::string> DecodeBase64(std::string_view text, std::string& error) override;
  std::string EncryptToBase64(std::string_view key, std::string_view iv, std::string_view plain) override;

 private:
  struct Contexts;
  std::unique_ptr<Contexts> contexts_;
};

}  // namespace wb
