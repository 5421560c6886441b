#pragma once
// The primitives the save-file cipher stands on, behind one small interface so each build
// brings a well-kept implementation: Nettle natively (NettleCipher), the browser's Web Crypto
// in the browser build (WebCipher, registered at start-up). Every implementation must pass
// the same test vectors (tests/persistence/fixtures).
#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace wb {

/// A save text that cannot be deciphered, or a cipher that cannot work.
class CipherError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Cipher {
 public:
  static constexpr std::size_t KEY_SIZE = 16;    // AES-128
  static constexpr std::size_t BLOCK_SIZE = 16;  // also the size of the initialisation vector

  virtual ~Cipher() = default;

  /// AES-128-CBC with PKCS#7 padding: always whole blocks, at least one.
  virtual std::string EncryptCbc(std::string_view key, std::string_view iv, std::string_view plain) = 0;
  /// The inverse. Raises CipherError for a body that is not whole blocks or whose last block
  /// does not end in valid padding (a wrong key or damaged data).
  virtual std::string DecryptCbc(std::string_view key, std::string_view iv, std::string_view body) = 0;
  /// Bytes from a cryptographically secure source; raises CipherError if none is available.
  virtual std::string RandomBytes(std::size_t count) = 0;
  /// Standard Base64 (A-Z a-z 0-9 + /, "=" fill), one line.
  virtual std::string EncodeBase64(std::string_view bytes) = 0;
  /// The bytes of standard Base64 text, ASCII white space ignored; nothing, with the reason
  /// in `error`, for text that is not Base64 (other characters, missing or misplaced fill).
  virtual std::optional<std::string> DecodeBase64(std::string_view text, std::string& error) = 0;

  /// The save-file envelope in one step: Base64 of `iv` followed by the encipherment of
  /// `plain`. The same as composing the primitives above; an implementation may do it with
  /// fewer copies, since a save passes its whole text through here.
  virtual std::string EncryptToBase64(std::string_view key, std::string_view iv, std::string_view plain) {
    std::string bytes(iv);
    bytes += EncryptCbc(key, iv, plain);
    return EncodeBase64(bytes);
  }
};

/// Makes `cipher` the one the save files use from now on (the browser build calls it at
/// start-up; tests may too). Passing nothing returns to the platform's own cipher.
void RegisterCipher(std::unique_ptr<Cipher> cipher);
/// The registered cipher, else the platform's own; raises CipherError when there is neither.
Cipher& CurrentCipher();
/// The platform's own cipher: Nettle natively (defined in NettleCipher.cpp). The browser
/// build has none of its own and must register one.
std::unique_ptr<Cipher> MakePlatformCipher();

}  // namespace wb
