#include "app/Options.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace wb {
namespace {
template <class T>
bool ParseNumber(std::string_view text, T& out, T min, T max) {
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) return false;
  out = value;
  return true;
}
}  // namespace

std::string UsageText() {
  return "낱말 블록 (wordblocks) - a Korean word-block crossword\n"
         "\n"
         "usage: wordblocks [options]\n"
         "  --help              show this text\n"
         "  --data-dir DIR      keep saves and preferences in DIR\n"
         "                      (default $XDG_DATA_HOME/wordblocks or ~/.local/share/wordblocks)\n"
         "  --headless          run without a window (runs --frames frames, default 300)\n"
         "  --frames N          run N frames, then quit the way the application quits\n"
         "  --screenshot FILE   write a PNG of the last frame drawn (window renderer only)\n"
         "  --seed N            seed the game's random source\n"
         "  --fps N             frame rate (1 to 240; the game asks for 30)\n"
         "  --size WxH          window size in pixels (default 540x960)\n"
         "  --stage N           start on the play screen with stage N (0 is the tutorial)\n"
         "  --daily DATE        start on the play screen with the stage of the day DATE (YYYY-MM-DD)\n"
         "  --mode MODE         check (the easy mode: blocks fit only at their place) or noncheck\n"
         "  --autoplay          a robot plays the stage to the end, prints a JSON summary, quits;\n"
         "                      without --stage it goes from the title through the menus\n"
         "  --autoplay-blocks K the robot places K blocks, then the game quits (saving the stage)\n"
         "  --no-ads            no banner and no advertising cards\n"
         "  --renderer NAME     auto (the default: software unless a GPU is there), software or\n"
         "                      accelerated; SDL_RENDER_DRIVER also chooses, when auto\n"
         "  --first-frame-stamp print the wall-clock time at which the first frame was presented\n"
         "  --dev               developer aids: the digit key 1 writes a screenshot into the data\n"
         "                      folder and logs its path\n";
}

ParseResult ParseOptions(int argc, const char* const* argv) {
  ParseResult result;
  Options& o = result.options;
  auto fail = [&](const std::string& message) {
    result.error = message;
    return result;
  };
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) return nullptr;
      (void)name;
      return argv[++i];
    };
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--data-dir") {
      const char* v = value("--data-dir");
      if (!v || !*v) return fail("--data-dir needs a folder");
      o.dataDir = v;
    } else if (arg == "--frames") {
      const char* v = value("--frames");
      long n = 0;
      if (!v || !ParseNumber<long>(v, n, 1, 100000000)) return fail("--frames needs a whole number of at least 1");
      o.frames = n;
    } else if (arg == "--screenshot") {
      const char* v = value("--screenshot");
      if (!v || !*v) return fail("--screenshot needs a file name");
      o.screenshot = v;
    } else if (arg == "--seed") {
      const char* v = value("--seed");
      unsigned n = 0;
      if (!v || !ParseNumber<unsigned>(v, n, 0, 0xFFFFFFFFu))
        return fail("--seed needs a whole number from 0 to 4294967295");
      o.seed = n;
    } else if (arg == "--fps") {
      const char* v = value("--fps");
      int n = 0;
      if (!v || !ParseNumber<int>(v, n, 1, 240)) return fail("--fps needs a whole number from 1 to 240");
      o.fps = n;
      o.fpsGiven = true;
    } else if (arg == "--size") {
      const char* v = value("--size");
      std::string_view s = v ? v : "";
      auto x = s.find('x');
      int w = 0, h = 0;
      if (x == std::string_view::npos || !ParseNumber<int>(s.substr(0, x), w, 90, 8192) ||
          !ParseNumber<int>(s.substr(x + 1), h, 160, 8192))
        return fail("--size needs WIDTHxHEIGHT in pixels, e.g. 540x960");
      o.width = w;
      o.height = h;
    } else if (arg == "--stage") {
      const char* v = value("--stage");
      int n = 0;
      if (!v || !ParseNumber<int>(v, n, 0, 100000)) return fail("--stage needs a stage number (0 is the first)");
      o.stage = n;
    } else if (arg == "--daily") {
      const char* v = value("--daily");
      std::string problem;
      auto date = CalendarDate::Parse(v ? v : "", &problem);
      if (!v) return fail("--daily needs a date, YYYY-MM-DD");
      if (!date) return fail("--daily needs a date, YYYY-MM-DD: " + problem);
      o.daily = date;
    } else if (arg == "--mode") {
      const char* v = value("--mode");
      std::string_view m = v ? v : "";
      if (m == "check") o.checkMode = true;
      else if (m == "noncheck") o.checkMode = false;
      else return fail("--mode needs check or noncheck");
    } else if (arg == "--no-ads") {
      o.ads = false;
    } else if (arg == "--dev") {
      o.developer = true;
    } else if (arg == "--autoplay") {
      o.autoplay = true;
    } else if (arg == "--autoplay-blocks") {
      const char* v = value("--autoplay-blocks");
      int n = 0;
      if (!v || !ParseNumber<int>(v, n, 0, 1000)) return fail("--autoplay-blocks needs a number of blocks");
      o.autoplayBlocks = n;
    } else if (arg == "--first-frame-stamp") {
      o.firstFrameStamp = true;
    } else if (arg == "--renderer") {
      const char* v = value("--renderer");
      std::string_view r = v ? v : "";
      if (r == "auto") o.renderer = RendererRequest::Auto;
      else if (r == "software") o.renderer = RendererRequest::Software;
      else if (r == "accelerated") o.renderer = RendererRequest::Accelerated;
      else return fail("--renderer needs auto, software or accelerated");
    } else {
      // An empty argument (a shell variable left unset) would read as a message cut short.
      return fail(arg.empty() ? "an empty argument is not an option" : "unknown option " + std::string(arg));
    }
  }
  if (o.stage && o.daily) return fail("--stage and --daily go one at a time");
  if (o.autoplay && o.autoplayBlocks) return fail("--autoplay and --autoplay-blocks go one at a time");
  if (o.headless && !o.screenshot.empty()) return fail("--screenshot needs the window renderer; leave out --headless");
  return result;
}

}  // namespace wb
