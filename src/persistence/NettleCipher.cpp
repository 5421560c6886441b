#include "persistence/NettleCipher.h"

#include <cerrno>
#include <cstring>

#include <nettle/aes.h>
#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/memops.h>
#include <sys/random.h>

namespace wb {
namespace {

const std::uint8_t* Bytes(std::string_view s) { return reinterpret_cast<const std::uint8_t*>(s.data()); }

void CheckKeyAndIv(std::string_view key, std::string_view iv) {
  if (key.size() != Cipher::KEY_SIZE) throw CipherError("the cipher key must be 16 bytes");
  if (iv.size() != Cipher::BLOCK_SIZE) throw CipherError("the initialisation vector must be 16 bytes");
}

// AES-128-CBC with PKCS#7 padding: the padding fills the last block with its own length, a
// whole block when the text fills its blocks exactly. `out` takes the padded length.
std::size_t EncryptInto(std::string_view key, std::string_view iv, std::string_view plain, std::uint8_t* out) {
  aes128_ctx schedule;
  aes128_set_encrypt_key(&schedule, Bytes(key));
  const std::size_t whole = plain.size() / Cipher::BLOCK_SIZE * Cipher::BLOCK_SIZE;
  std::uint8_t chain[Cipher::BLOCK_SIZE];
  std::memcpy(chain, iv.data(), sizeof chain);
  if (whole) cbc_aes128_encrypt(&schedule, chain, whole, out, Bytes(plain));
  std::uint8_t last[Cipher::BLOCK_SIZE];
  const std::size_t rest = plain.size() - whole;
  std::memcpy(last, plain.data() + whole, rest);
  std::memset(last + rest, static_cast<int>(Cipher::BLOCK_SIZE - rest), Cipher::BLOCK_SIZE - rest);
  cbc_aes128_encrypt(&schedule, chain, Cipher::BLOCK_SIZE, out + whole, last);
  std::memset(&schedule, 0, sizeof schedule);
  return whole + Cipher::BLOCK_SIZE;
}

}  // namespace

std::string NettleCipher::EncryptCbc(std::string_view key, std::string_view iv, std::string_view plain) {
  CheckKeyAndIv(key, iv);
  std::string out(plain.size() / BLOCK_SIZE * BLOCK_SIZE + BLOCK_SIZE, '\0');
  EncryptInto(key, iv, plain, reinterpret_cast<std::uint8_t*>(out.data()));
  return out;
}

std::string NettleCipher::DecryptCbc(std::string_view key, std::string_view iv, std::string_view body) {
  CheckKeyAndIv(key, iv);
  if (body.empty() || body.size() % BLOCK_SIZE != 0)
    throw CipherError("the enciphered body is " + std::to_string(body.size()) +
                      " bytes, not a whole number of 16-byte blocks");
  aes128_ctx schedule;
  aes128_set_decrypt_key(&schedule, Bytes(key));
  std::string out(body.size(), '\0');
  std::uint8_t chain[BLOCK_SIZE];
  std::memcpy(chain, iv.data(), sizeof chain);
  cbc_decrypt(&schedule, reinterpret_cast<nettle_cipher_func*>(aes128_decrypt), BLOCK_SIZE, chain, body.size(),
              reinterpret_cast<std::uint8_t*>(out.data()), Bytes(body));
  std::memset(&schedule, 0, sizeof schedule);
  // A wrong key or damaged data shows in the padding: 1 to 16 bytes, each holding that count.
  const auto fill = static_cast<unsigned char>(out.back());
  bool padded = fill >= 1 && fill <= BLOCK_SIZE;
  for (std::size_t k = 0; padded && k < fill; ++k) padded = static_cast<unsigned char>(out[out.size() - 1 - k]) == fill;
  if (!padded) throw CipherError("AES-128-CBC decryption failed (wrong key or damaged data)");
  out.resize(out.size() - fill);
  return out;
}

std::string NettleCipher::EncryptToBase64(std::string_view key, std::string_view iv, std::string_view plain) {
  CheckKeyAndIv(key, iv);
  // The vector and the body go straight into one buffer, which is then encoded once.
  envelope_.resize(BLOCK_SIZE + plain.size() / BLOCK_SIZE * BLOCK_SIZE + BLOCK_SIZE);
  std::memcpy(envelope_.data(), iv.data(), BLOCK_SIZE);
  const std::size_t size = BLOCK_SIZE + EncryptInto(key, iv, plain, envelope_.data() + BLOCK_SIZE);
  std::string out(BASE64_ENCODE_RAW_LENGTH(size), '\0');
  base64_encode_raw(out.data(), size, envelope_.data());
  return out;
}

std::string NettleCipher::RandomBytes(std::size_t count) {
  // The kernel's generator, which every library's own is seeded from.
  std::string out(count, '\0');
  std::size_t got = 0;
  while (got < count) {
    ssize_t n = getrandom(out.data() + got, count - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw CipherError(std::string("no secure random bytes: ") + std::strerror(errno));
    got += static_cast<std::size_t>(n);
  }
  return out;
}

std::string NettleCipher::EncodeBase64(std::string_view bytes) {
  std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
  base64_encode_raw(out.data(), bytes.size(), Bytes(bytes));
  return out;
}

std::optional<std::string> NettleCipher::DecodeBase64(std::string_view text, std::string& error) {
  // Nettle's decoder skips ASCII white space, honours the "=" fill and, at its end, rejects
  // text that stops in the middle of a group.
  base64_decode_ctx ctx;
  base64_decode_init(&ctx);
  std::string out(BASE64_DECODE_LENGTH(text.size()), '\0');
  std::size_t written = 0;
  if (!base64_decode_update(&ctx, &written, reinterpret_cast<std::uint8_t*>(out.data()), text.size(), text.data()) ||
      !base64_decode_final(&ctx)) {
    error =
        "the text is not valid Base64 (a character outside the Base64 alphabet, or a "
        "missing or misplaced \"=\" fill)";
    return std::nullopt;
  }
  out.resize(written);
  return out;
}

std::unique_ptr<Cipher> MakePlatformCipher() { return std::make_unique<NettleCipher>(); }

}  // namespace wb
