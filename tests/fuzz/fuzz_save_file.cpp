// A save file as it lies on the disk: Base64 text of a vector and an AES body. Deciphering
// any text either gives a text, the empty text, or a CipherError; whatever text comes out
// is then read as both kinds of save table, which only ever refuse with an exception.
#include "FuzzSupport.h"
#include "persistence/ProgressData.h"
#include "persistence/SaveTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wb::fuzz::Quiet();
  std::string plain;
  try {
    plain = wb::EncryptUtils::Decrypt(std::string(wb::fuzz::Input(data, size)));
  } catch (const wb::CipherError&) {
    return 0;
  }
  try {
    (void)wb::savedata::FromJson(plain);
  } catch (const std::exception&) {}
  try {
    (void)wb::ProgressTable::FromJson(plain);
  } catch (const std::exception&) {}
  return 0;
}
