#include "persistence/OpenSslCipher.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace wb {
namespace {

struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
struct EncodeContextFree {
  void operator()(EVP_ENCODE_CTX* ctx) const { EVP_ENCODE_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;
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
  const EVP_CIPHER* aes = nullptr;
#if OPENSSL_VERSION_MAJOR >= 3
  EVP_CIPHER* fetched = nullptr;  // owned: an explicit fetch is not repeated on every use
#endif
  CipherContext cipher;
  EncodeContext decoder;
  std::vector<unsigned char> envelope;  // vector and body of the last save, kept for its capacity

  Contexts() {
#if OPENSSL_VERSION_MAJOR >= 3
    fetched = EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr);
    aes = fetched;
#endif
    if (!aes) aes = EVP_aes_128_cbc();
    ERR_clear_error();
  }
  ~Contexts() {
#if OPENSSL_VERSION_MAJOR >= 3
    EVP_CIPHER_free(fetched);
#endif
  }

  // The one cipher context, cleared for the next use; made on first use.
  EVP_CIPHER_CTX* FreshCipher() {
    if (!cipher) cipher.reset(EVP_CIPHER_CTX_new());
    else EVP_CIPHER_CTX_reset(cipher.get());
    if (!cipher) Fail("cannot create a cipher context");
    return cipher.get();
  }
  EVP_ENCODE_CTX* FreshDecoder() {
    if (!decoder) decoder.reset(EVP_ENCODE_CTX_new());
    return decoder.get();
  }
};

OpenSslCipher::OpenSslCipher() : contexts_(std::make_unique<Contexts>()) {}
OpenSslCipher::~OpenSslCipher() = default;

std::string OpenSslCipher::EncryptCbc(std::string_view key, std::string_view iv, std::string_view plain) {
  CheckKeyAndIv(key, iv);
  const int inLength = CheckedLength(plain.size(), "the text");
  EVP_CIPHER_CTX* ctx = contexts_->FreshCipher();
  if (EVP_EncryptInit_ex(ctx, contexts_->aes, nullptr, Bytes(key), Bytes(iv)) != 1)
    Fail("cannot start AES-128-CBC");
  std::string out(plain.size() + BLOCK_SIZE, '\0');
  auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
  int written = 0;
  int finalWritten = 0;
  if (EVP_EncryptUpdate(ctx, outBytes, &written, Bytes(plain), inLength) != 1)
    Fail("AES-128-CBC encryption failed");
  if (EVP_EncryptFinal_ex(ctx, outBytes + written, &finalWritten) != 1)
    Fail("AES-128-CBC encryption failed");
  out.resize(static_cast<std::size_t>(written + finalWritten));
  return out;
}

std::string OpenSslCipher::DecryptCbc(std::string_view key, std::string_view iv, std::string_view body) {
  CheckKeyAndIv(key, iv);
  if (body.empty() || body.size() % BLOCK_SIZE != 0)
    throw CipherError("the enciphered body is " + std::to_string(body.size()) +
                      " bytes, not a whole number of 16-byte blocks");
  const int inLength = CheckedLength(body.size(), "the enciphered body");
  EVP_CIPHER_CTX* ctx = contexts_->FreshCipher();
  if (EVP_DecryptInit_ex(ctx, contexts_->aes, nullptr, Bytes(key), Bytes(iv)) != 1)
    Fail("cannot start AES-128-CBC");
  std::string out(body.size() + BLOCK_SIZE, '\0');
  auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
  int written = 0;
  int finalWritten = 0;
  if (EVP_DecryptUpdate(ctx, outBytes, &written, Bytes(body), inLength) != 1)
    Fail("AES-128-CBC decryption failed");
  if (EVP_DecryptFinal_ex(ctx, outBytes + written, &finalWritten) != 1)
    Fail("AES-128-CBC decryption failed (wrong key or damaged data)");
  out.resize(static_cast<std::size_t>(written + finalWritten));
  return out;
}

std::string OpenSslCipher::EncryptToBase64(std::string_view key, std::string_view iv, std::string_view plain) {
  CheckKeyAndIv(key, iv);
  const int inLength = CheckedLength(plain.size(), "the text");
  // The vector and the body go straight into one buffer, which is then encoded once.
  auto& bytes = contexts_->envelope;
  bytes.resize(BLOCK_SIZE + plain.size() + BLOCK_SIZE);
  std::copy(iv.begin(), iv.end(), bytes.begin());
  EVP_CIPHER_CTX* ctx = contexts_->FreshCipher();
  if (EVP_EncryptInit_ex(ctx, contexts_->aes, nullptr, Bytes(key), Bytes(iv)) != 1) Fail("cannot start AES-128-CBC");
  int written = 0;
  int finalWritten = 0;
  unsigned char* body = bytes.data() + BLOCK_SIZE;
  if (EVP_EncryptUpdate(ctx, body, &written, Bytes(plain), inLength) != 1) Fail("AES-128-CBC encryption failed");
  if (EVP_EncryptFinal_ex(ctx, body + written, &finalWritten) != 1) Fail("AES-128-CBC encryption failed");
  const std::size_t size = BLOCK_SIZE + static_cast<std::size_t>(written + finalWritten);
  std::string out(4 * ((size + 2) / 3) + 1, '\0');  // EVP_EncodeBlock adds a NUL
  const int encoded = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(size));
  if (encoded < 0) Fail("Base64 encoding failed");
  out.resize(static_cast<std::size_t>(encoded));
  return out;
}

std::string OpenSslCipher::RandomBytes(std::size_t count) {
  std::string out(count, '\0');
  if (count > 0 &&
      RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), CheckedLength(count, "the request")) != 1)
    Fail("no secure random bytes");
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
  out.resize(static_cast<std::size_t>(written + finalWritten));
  return out;
}

std::unique_ptr<Cipher> MakePlatformCipher() { return std::make_unique<OpenSslCipher>(); }

}  // namespace wb
