// saveinspect check DIR   one JSON line on what the data folder holds; status 1 if a file
//                         there does not decipher to valid JSON of its kind
// saveinspect json FILE   the deciphered text of one save file
#include <cstdio>
#include <string>

#include "SaveInspection.h"
#include "platform/Log.h"

int main(int argc, char** argv) {
  wb::Log::SetEcho(false);
  const std::string command = argc == 3 ? argv[1] : "";
  if (command == "check") {
    const wb::tools::SaveInspection inspection = wb::tools::InspectFolder(argv[2]);
    std::printf("%s\n", inspection.ToJson().c_str());
    return inspection.valid ? 0 : 1;
  }
  if (command == "json") {
    std::string error;
    auto text = wb::tools::DecipherFile(argv[2], error);
    if (!text) {
      std::fprintf(stderr, "saveinspect: %s: %s\n", argv[2], error.c_str());
      return 1;
    }
    std::fwrite(text->data(), 1, text->size(), stdout);
    std::printf("\n");
    return 0;
  }
  std::fprintf(stderr, "usage: saveinspect check DATA-FOLDER | saveinspect json SAVE-FILE\n");
  return 2;
}
