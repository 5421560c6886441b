#include "frontends/web/WebCipher.h"

#include <cstdlib>

#include <emscripten.h>

// The page's half of the cipher is Module.wbSaves (page.js). Each call that gives bytes back
// returns a malloc'd buffer and its length through `outLength` (-1 when there are none).
// The bodies of EM_JS are JavaScript: the C++ formatter stays out of them.
// clang-format off
EM_JS(char*, wb_js_saves_call, (int what, const char* key, const char* iv, const char* data, int length, int* outLength), {
  const bytes = (at, count) => HEAPU8.slice(at, at + count);
  const saves = Module.wbSaves;
  let result = null;
  if (what === 0) result = saves.seal(bytes(key, 16), bytes(iv, 16), bytes(data, length));
  else if (what === 1) result = saves.open(bytes(key, 16), bytes(iv, 16), bytes(data, length));
  else if (what === 2) result = saves.encodeBase64(bytes(data, length));
  else result = saves.decodeBase64(bytes(data, length));
  if (result === null) {
    HEAP32[outLength >> 2] = -1;
    return 0;
  }
  const out = _malloc(result.length + 1);
  HEAPU8.set(result, out);
  HEAP32[outLength >> 2] = result.length;
  return out;
});
// clang-format on
// clang-format off
EM_JS(int, wb_js_random, (char* out, int count), {
  try {
    crypto.getRandomValues(HEAPU8.subarray(out, out + count));
    return 1;
  } catch (e) {
    return 0;
  }
});
// clang-format on

namespace wb {
namespace {
enum class Call { Seal = 0, Open = 1, EncodeBase64 = 2, DecodeBase64 = 3 };

std::optional<std::string> SavesCall(Call what, std::string_view key, std::string_view iv, std::string_view data) {
  int length = 0;
  char* buffer = wb_js_saves_call(static_cast<int>(what), key.data(), iv.data(), data.data(),
                                  static_cast<int>(data.size()), &length);
  if (length < 0) return std::nullopt;
  std::string out(buffer, static_cast<std::size_t>(length));
  std::free(buffer);
  return out;
}

void CheckKeyAndIv(std::string_view key, std::string_view iv) {
  if (key.size() != Cipher::KEY_SIZE) throw CipherError("the cipher key must be 16 bytes");
  if (iv.size() != Cipher::BLOCK_SIZE) throw CipherError("the initialisation vector must be 16 bytes");
}
}  // namespace

std::string WebCipher::EncryptCbc(std::string_view, std::string_view, std::string_view) {
  throw CipherError("the browser enciphers whole save texts only, after they are written");
}

std::string WebCipher::EncryptToBase64(std::string_view key, std::string_view iv, std::string_view plain) {
  CheckKeyAndIv(key, iv);
  auto envelope = SavesCall(Call::Seal, key, iv, plain);
  if (!envelope) throw CipherError("the browser has no cipher for this page");
  return *envelope;
}

std::string WebCipher::DecryptCbc(std::string_view key, std::string_view iv, std::string_view body) {
  CheckKeyAndIv(key, iv);
  if (body.empty() || body.size() % BLOCK_SIZE != 0)
    throw CipherError("the enciphered body is " + std::to_string(body.size()) +
                      " bytes, not a whole number of 16-byte blocks");
  auto plain = SavesCall(Call::Open, key, iv, body);
  if (!plain) throw CipherError("AES-128-CBC decryption failed (wrong key or damaged data)");
  return *plain;
}

std::string WebCipher::RandomBytes(std::size_t count) {
  std::string bytes(count, '\0');
  if (!wb_js_random(bytes.data(), static_cast<int>(count)))
    throw CipherError("the browser gives no secure random bytes");
  return bytes;
}

std::string WebCipher::EncodeBase64(std::string_view bytes) {
  return SavesCall(Call::EncodeBase64, {}, {}, bytes).value_or(std::string());
}

std::optional<std::string> WebCipher::DecodeBase64(std::string_view text, std::string& error) {
  auto bytes = SavesCall(Call::DecodeBase64, {}, {}, text);
  if (!bytes) error = "the text is not Base64";
  return bytes;
}

}  // namespace wb
