// The command line: the input split at NUL bytes into arguments. Parsing never fails
// otherwise than with a message; accepted values lie in their documented ranges.
#include <vector>

#include "FuzzSupport.h"
#include "app/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wb::fuzz::Quiet();
  std::vector<std::string> words{"wordblocks"};
  std::string word;
  for (char c : wb::fuzz::Input(data, size)) {
    if (c == '\0') {
      words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  std::vector<const char*> argv;
  for (const std::string& w : words) argv.push_back(w.c_str());
  argv.push_back(nullptr);
  const wb::ParseResult result = wb::ParseOptions(static_cast<int>(words.size()), argv.data());
  if (!result.error.empty()) return 0;
  const wb::Options& o = result.options;
  if (o.fps < 1 || o.fps > 240) wb::fuzz::Broken("a frame rate out of range");
  if (o.frames && *o.frames < 1) wb::fuzz::Broken("a frame count below one");
  if (o.stage && *o.stage < 0) wb::fuzz::Broken("a negative stage");
  if (o.autoplayBlocks && *o.autoplayBlocks < 0) wb::fuzz::Broken("a negative block count");
  if (o.width < 90 || o.height < 160) wb::fuzz::Broken("a window too small");
  return 0;
}
