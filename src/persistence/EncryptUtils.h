#pragma once
// The cipher of the two save files: text <-> one line of Base64 holding a fresh random
// 16-byte initialisation vector followed by the AES-128-CBC (PKCS#7) encipherment of the
// text's UTF-8 bytes. Any standard AES tool given the key and the first 16 bytes as the
// vector reads these files, and files it makes load in the game.
#include <string>

#include "persistence/Cipher.h"

namespace wb {

class EncryptUtils {
 public:
  /// The Base64 text of the enciphered form of `text`, under the key setting.
  static std::string Encrypt(const std::string& text);
  /// The text that Encrypt was given. Empty for input that is not Base64 (one log line says
  /// why) or decodes to fewer than 2 bytes; raises CipherError for input that decodes but
  /// cannot be deciphered (shorter than the vector, not whole blocks, bad padding).
  static std::string Decrypt(const std::string& cipherText);

  /// The same under a key given here (16 bytes), for tools and test vectors.
  static std::string Encrypt(const std::string& text, const std::string& key);
  static std::string Decrypt(const std::string& cipherText, const std::string& key);

  /// Whether the text is Base64 at all (white space aside); Decrypt gives the empty text for
  /// text that is not.
  static bool IsBase64(const std::string& text);

  /// The key setting, read once on first use (CipherKeySetting::Resolve).
  static const std::string& EncryptionKey();
  /// Reads the key setting again (after the data folder or the environment changed).
  static void ReloadEncryptionKey();
};

}  // namespace wb
