// The save cipher where the browser has none of its own (a page served without a secure
// context, as to a phone on the same network): the same AES-128-CBC with PKCS#7 padding as
// the browser's, so that the files read the same either way. page.js loads it only then.
import { cbc } from "./vendor/noble-ciphers/aes.js";

export function encrypt(key, iv, plain) {
  return cbc(key, iv).encrypt(plain);
}

// Throws on a body that does not decipher (its padding is wrong), as the browser's does.
export function decrypt(key, iv, body) {
  return cbc(key, iv).decrypt(body);
}
