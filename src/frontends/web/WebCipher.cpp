#include "frontends/web/WebCipher.h"

#include <cstdlib>

#include <emscripten.h>

// Each call returns a malloc'd buffer and its length through `outLength` (-1 on failure,
// with the reason as the buffer's text).
// The bodies of EM_JS are JavaScript: the C++ formatter stays out of them.
// clang-format off
EM_JS(char*, wb_js_aes_cbc, (int encrypt, const char* key, const char* iv, const char* data, int length, int* outLength), {
  let result;
  let failed = false;
  try {
    const aes = Module.wbAesCbc(HEAPU8.slice(key, key + 16), HEAPU8.slice(iv, iv + 16));
    const input = HEAPU8.slice(data, data + length);
    result = encrypt ? aes.encrypt(input) : aes.decrypt(input);
  } catch (e) {
    result = new TextEncoder().encode(String(e && e.message ? e.message : e));
    failed = true;
  }
  const out = _malloc(result.length + 1);
  HEAPU8.set(result, out);
  HEAPU8[out + result.length] = 0;  // a failure's reason is read as a C string
  HEAP32[outLength >> 2] = failed ? -1 : result.length;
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
// clang-format off
EM_JS(char*, wb_js_base64, (int encode, const char* data, int length, int* outLength), {
  let bytes;
  let failed = false;
  if (encode) {
    let binary = "";
    for (let i = 0; i < length; ++i) binary += String.fromCharCode(HEAPU8[data + i]);
    bytes = new TextEncoder().encode(btoa(binary));
  } else {
    // ASCII white space is passed over; anything else outside the alphabet is not Base64.
    // (No regular expressions: this code may not hold backslashes.)
    let text = "";
    for (let i = 0; i < length; ++i) {
      const c = HEAPU8[data + i];
      if (c === 32 || (c >= 9 && c <= 13)) continue;
      text += String.fromCharCode(c);
    }
    const alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    let fill = 0;
    let valid = text.length % 4 === 0;
    for (let i = 0; valid && i < text.length; ++i) {
      if (text[i] === "=") ++fill;
      else if (fill > 0 || alphabet.indexOf(text[i]) < 0) valid = false;
    }
    if (!valid || fill > 2) {
      bytes = new TextEncoder().encode("the text is not Base64");
      failed = true;
    } else {
      const binary = atob(text);
      bytes = new Uint8Array(binary.length);
      for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    }
  }
  const out = _malloc(bytes.length + 1);
  HEAPU8.set(bytes, out);
  HEAPU8[out + bytes.length] = 0;
  HEAP32[outLength >> 2] = failed ? -1 : bytes.length;
  return out;
});
// clang-format on

namespace wb {
namespace {
// Takes the buffer a JavaScript call returned; the text of a failure goes into `error`.
bool Take(char* buffer, int length, std::string& out, std::string& error) {
  bool ok = length >= 0;
  if (ok) out.assign(buffer, static_cast<size_t>(length));
  else error.assign(buffer);
  std::free(buffer);
  return ok;
}

std::string Aes(bool encrypt, std::string_view key, std::string_view iv, std::string_view data) {
  if (key.size() != Cipher::KEY_SIZE || iv.size() != Cipher::BLOCK_SIZE)
    throw CipherError("the key or vector has the wrong size");
  int length = 0;
  char* buffer = wb_js_aes_cbc(encrypt, key.data(), iv.data(), data.data(), static_cast<int>(data.size()), &length);
  std::string out, error;
  if (!Take(buffer, length, out, error)) throw CipherError("the cipher failed: " + error);
  return out;
}
}  // namespace

std::string WebCipher::EncryptCbc(std::string_view key, std::string_view iv, std::string_view plain) {
  return Aes(true, key, iv, plain);
}

std::string WebCipher::DecryptCbc(std::string_view key, std::string_view iv, std::string_view body) {
  return Aes(false, key, iv, body);
}

std::string WebCipher::RandomBytes(std::size_t count) {
  std::string bytes(count, '\0');
  if (!wb_js_random(bytes.data(), static_cast<int>(count)))
    throw CipherError("the browser gives no secure random bytes");
  return bytes;
}

std::string WebCipher::EncodeBase64(std::string_view bytes) {
  int length = 0;
  char* buffer = wb_js_base64(1, bytes.data(), static_cast<int>(bytes.size()), &length);
  std::string out, error;
  Take(buffer, length, out, error);
  return out;
}

std::optional<std::string> WebCipher::DecodeBase64(std::string_view text, std::string& error) {
  int length = 0;
  char* buffer = wb_js_base64(0, text.data(), static_cast<int>(text.size()), &length);
  std::string out;
  if (!Take(buffer, length, out, error)) return std::nullopt;
  return out;
}

}  // namespace wb
