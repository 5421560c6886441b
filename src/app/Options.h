#pragma once
// The game's command line.
#include <optional>
#include <string>

#include "model/CalendarDate.h"

namespace wb {

/// Which renderer the window asks for: auto picks the software one unless a real GPU is there.
enum class RendererRequest { Auto, Software, Accelerated };

struct Options {
  std::string dataDir;           // --data-dir DIR
  bool headless = false;         // --headless
  std::optional<long> frames;    // --frames N
  std::string screenshot;        // --screenshot FILE
  std::optional<unsigned> seed;  // --seed N
  int fps = 30;                  // --fps N
  bool fpsGiven = false;
  int width = 540, height = 960;                     // --size WxH
  std::optional<int> stage;                          // --stage N
  std::optional<CalendarDate> daily;                 // --daily YYYY-MM-DD
  std::optional<bool> checkMode;                     // --mode check|noncheck
  bool autoplay = false;                             // --autoplay
  std::optional<int> autoplayBlocks;                 // --autoplay-blocks K
  bool ads = true;                                   // --no-ads turns the game's own advertising off
  RendererRequest renderer = RendererRequest::Auto;  // --renderer auto|software|accelerated
  bool firstFrameStamp = false;                      // --first-frame-stamp (benchmarks)
  bool developer = false;                            // --dev: the developer aids (the digit key 1's screenshot)
  bool help = false;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line was understood
};

ParseResult ParseOptions(int argc, const char* const* argv);
std::string UsageText();

}  // namespace wb
