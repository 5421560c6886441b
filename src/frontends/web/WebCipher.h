#pragma once
// The save-file cipher in the browser: AES-128-CBC by the browser's own Web Crypto, random
// bytes from the browser's crypto, Base64 from the page.
//
// Web Crypto answers later, while the game reads and writes its saves at once; the page
// (page.js, "the save cipher") bridges the two. Before the game starts it deciphers every
// stored file, and a read here finds the text it deciphered. A save text is enciphered in
// the page after the write: here it gets a provisional envelope at once (its vector and a
// ticket, Base64 like any save file), which the game keeps in its folder and reads back as
// the text it sealed, while the page stores the enciphered form in the order written.
#include "persistence/Cipher.h"

namespace wb {

class WebCipher : public Cipher {
 public:
  /// Not offered: the browser enciphers whole save texts, later (see EncryptToBase64).
  std::string EncryptCbc(std::string_view key, std::string_view iv, std::string_view plain) override;
  /// The text the page deciphered from this vector and body under this key; CipherError for
  /// one it could not decipher (a wrong key or damaged data), as the other builds say.
  std::string DecryptCbc(std::string_view key, std::string_view iv, std::string_view body) override;
  std::string RandomBytes(std::size_t count) override;
  std::string EncodeBase64(std::string_view bytes) override;
  std::optional<std::string> DecodeBase64(std::string_view text, std::string& error) override;
  /// The provisional envelope of `plain`; the page stores its enciphered form.
  std::string EncryptToBase64(std::string_view key, std::string_view iv, std::string_view plain) override;
};

}  // namespace wb
