// The game's entry point: reads the command line and runs the window or headless front end.
#include <cstdio>
#include <string>

#include "app/Options.h"
#include "frontends/headless/HeadlessRun.h"
#include "platform/DataFolder.h"
#include "platform/QuitSignals.h"

#if WB_HAVE_SDL
#include "frontends/sdl/SdlFrontEnd.h"
#endif

int main(int argc, char** argv) {
  auto parsed = wb::ParseOptions(argc, argv);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "wordblocks: %s\n(try --help)\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(wb::UsageText().c_str(), stdout);
    return 0;
  }
  if (parsed.options.dataDir.empty()) {
    std::string error;
    if (!wb::DataFolder::DefaultRoot(&error)) {
      std::fprintf(stderr, "wordblocks: %s\n", error.c_str());
      return 1;
    }
  }
  wb::QuitSignals::Install();
  try {
    if (parsed.options.headless) return wb::RunHeadless(parsed.options);
#if WB_HAVE_SDL
    return wb::RunWithWindow(parsed.options);
#else
    return wb::RunHeadless(parsed.options);
#endif
  } catch (const std::exception& e) {
    std::fprintf(stderr, "wordblocks: %s\n", e.what());
    return 1;
  }
}
