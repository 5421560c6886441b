#include "persistence/OpenSslCipher.h"

// The AES block functions are marked deprecated in favour of EVP, but EVP loads OpenSSL's whole
// provider registry to find one cipher: 2.4 MiB of memory and a noticeable part of the start-up
// for the only cipher the game uses. The block functions are the same audited code (AES-NI
// included) without that.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/aes.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <sys/random.h>

#include <cerrno>
#include <cstring>

#include <algorithm>
#include <climits>
#include <vector>

namespace wb {
namespace {

struct EncodeContextFree {
  void operator()(EVP_ENCODE_CTX* ctx) const { EVP_ENCODE_CTX_free(ctx); }
};
using EncodeContext = std::unique_ptr<EVP_ENCODE_CTX, EncodeContextFree>;

// OpenSSL keeps its reasons in a per-thread queue; take them all so none leaks into the
// next call's message.
std::string TakeOpenSslErrors() {
  std::string text;
  while (unsigned long code = ERR_get_error()) {
    char buffer[256];
    ERR_error_string_n(code, buffer, sizeof buffer);
    if (!text.empty()) text += "; ";
    text += buffer;
  }
  return text.empty() ? "unknown OpenSSL failure" : text;
}

[[noreturn]] void Fail(const std::string& what) { throw CipherError(what + ": " + TakeOpenSslErrors()); }

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

int CheckedLength(std::size_t size, const char* what) {
  // EVP takes int lengths; save files are tiny, so this only guards against misuse.
  if (size > static_cast<std::size_t>(INT_MAX / 2)) throw CipherError(std::string(what) + " is too large");
  return static_cast<int>(size);
}

void CheckKeyAndIv(std::string_view key, std::string_view iv) {
  if (key.size() != Cipher::KEY_SIZE) throw CipherError("the cipher key must be 16 bytes");
  if (iv.size() != Cipher::BLOCK_SIZE) throw CipherError("the initialisation vector must be 16 bytes");
}

}  // namespace

struct OpenSslCipher::Contexts {
  EncodeContext decoder;
  std::vector<unsigned char> envelope;  // vector and body of the last save, kept for its capacity

  EVP_ENCODE_CTX* FreshDecoder() {
    if (!decoder) decoder.reset(EVP_ENCODE_CTX_new());
    return decoder.get();
  }
};

namespace {
// AES-128-CBC with PKCS#7 padding over the block functions: the padding fills the last block
// with its own length, a whole block when the text fills its blocks exactly.
std::size_t EncryptInto(std::string_view key, std::string_view iv, std::string_view plain, unsigned char* out) {
  AES_KEY schedule;
  if (AES_set_encrypt_key(Bytes(key), 128, &schedule) != 0) throw CipherError("cannot start AES-128-CBC");
  const std::size_t whole = plain.size() / Cipher::BLOCK_SIZE * Cipher::BLOCK_SIZE;
  unsigned char chain[Cipher::BLOCK_SIZE];
  std::memcpy(chain, iv.data(), sizeof chain);
  if (whole) AES_cbc_encrypt(Bytes(plain), out, whole, &schedule, chain, AES_ENCRYPT);
  unsigned char last[Cipher::BLOCK_SIZE];
  const std::size_t rest = plain.size() - whole;
  std::memcpy(last, plain.data() + whole, rest);
  std::memset(last + rest, static_cast<int>(Cipher::BLOCK_SIZE - rest), Cipher::BLOCK_SIZE - rest);
  AES_cbc_encrypt(last, out + whole, Cipher::BLOCK_SIZE, &schedule, chain, AES_ENCRYPT);
  OPENSSL_cleanse(&schedule, sizeof schedule);
  return whole + Cipher::BLOCK_SIZE;
}
}  // namespace

OpenSslCipher::OpenSslCipher() : contexts_(std::make_unique<Contexts>()) {}
OpenSslCipher::~OpenSslCipher() = default;

std::string OpenSslCipher::EncryptCbc(std::string_view key, std::string_view iv, std::string_view plain) {
  CheckKeyAndIv(key, iv);
  CheckedLength(plain.size(), "the text");
  std::string out(plain.size() / BLOCK_SIZE * BLOCK_SIZE + BLOCK_SIZE, '\0');
  EncryptInto(key, iv, plain, reinterpret_cast<unsigned char*>(out.data()));
  return out;
}

std::string OpenSslCipher::DecryptCbc(std::string_view key, std::string_view iv, std::string_view body) {
  CheckKeyAndIv(key, iv);
  if (body.empty() || body.size() % BLOCK_SIZE != 0)
    throw CipherError("the enciphered body is " + std::to_string(body.size()) +
                      " bytes, not a whole number of 16-byte blocks");
  CheckedLength(body.size(), "the enciphered body");
  AES_KEY schedule;
  if (AES_set_decrypt_key(Bytes(key), 128, &schedule) != 0) throw CipherError("cannot start AES-128-CBC");
  std::string out(body.size(), '\0');
  unsigned char chain[BLOCK_SIZE];
  std::memcpy(chain, iv.data(), sizeof chain);
  AES_cbc_encrypt(Bytes(body), reinterpret_cast<unsigned char*>(out.data()), body.size(), &schedule, chain, AES_DECRYPT);
  OPENSSL_cleanse(&schedule, sizeof schedule);
  // A wrong key or damaged data shows in the padding: 1 to 16 bytes, each holding that count.
  const auto fill = static_cast<unsigned char>(out.back());
  bool padded = fill >= 1 && fill <= BLOCK_SIZE;
  for (std::size_t k = 0; padded && k < fill; ++k) padded = static_cast<unsigned char>(out[out.size() - 1 - k]) == fill;
  if (!padded) throw CipherError("AES-128-CBC decryption failed (wrong key or damaged data)");
  out.resize(out.size() - fill);
  return out;
}

std::string OpenSslCipher::EncryptToBase64(std::string_view key, std::string_view iv, std::string_view plain) {
  CheckKeyAndIv(key, iv);
  CheckedLength(plain.size(), "the text");
  // The vector and the body go straight into one buffer, which is then encoded once.
  auto& bytes = contexts_->envelope;
  bytes.resize(BLOCK_SIZE + plain.size() / BLOCK_SIZE * BLOCK_SIZE + BLOCK_SIZE);
  std::copy(iv.begin(), iv.end(), bytes.begin());
  const std::size_t size = BLOCK_SIZE + EncryptInto(key, iv, plain, bytes.data() + BLOCK_SIZE);
  std::string out(4 * ((size + 2) / 3) + 1, '\0');  // EVP_EncodeBlock adds a NUL
  const int encoded = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(size));
  if (encoded < 0) Fail("Base64 encoding failed");
  out.resize(static_cast<std::size_t>(encoded));
  return out;
}

std::string OpenSslCipher::RandomBytes(std::size_t count) {
  // The kernel's generator, which OpenSSL's own seeds from; asking it directly spares loading
  // OpenSSL's random generator for sixteen bytes a save.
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

std::string OpenSslCipher::EncodeBase64(std::string_view bytes) {
  const int inLength = CheckedLength(bytes.size(), "the data");
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');  // EVP_EncodeBlock adds a NUL
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(bytes), inLength);
  if (written < 0) Fail("Base64 encoding failed");
  out.resize(static_cast<std::size_t>(written));
  return out;
}

std::optional<std::string> OpenSslCipher::DecodeBase64(std::string_view text, std::string& error) {
  if (text.size() > static_cast<std::size_t>(INT_MAX / 2)) {
    error = "the text is too large to be Base64 save data";
    return std::nullopt;
  }
  // The streaming decoder, unlike EVP_DecodeBlock, honours the "=" fill and rejects text
  // that stops in the middle of a group.
  EVP_ENCODE_CTX* ctx = contexts_->FreshDecoder();
  if (!ctx) {
    error = "cannot create a Base64 decoder: " + TakeOpenSslErrors();
    return std::nullopt;
  }
  EVP_DecodeInit(ctx);
  std::string out(text.size() / 4 * 3 + 3 + 80, '\0');
  auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
  int written = 0;
  int finalWritten = 0;
  if (EVP_DecodeUpdate(ctx, outBytes, &written, Bytes(text), static_cast<int>(text.size())) < 0 ||
      EVP_DecodeFinal(ctx, outBytes + written, &finalWritten) != 1) {
    ERR_clear_error();
    error = "the text is not valid Base64 (a character outside the Base64 alphabet, or a "
            "missing or misplaced \"=\" fill)";
    return std::nullopt;
  }
  out.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(finalWritten));
  return out;
}

std::unique_ptr<Cipher> MakePlatformCipher() { return std::make_unique<OpenSslCipher>(); }

}  // namespace wb
