#pragma once
// The stagegen program's commands, callable from tests as well as from main().
//
//   stagegen generate [--words DIR] [--out DIR] [--seed N] [--count N]
//   stagegen validate DIR [--stages N] [--min-answers N]
//   stagegen preview N [--dir DIR]
//   stagegen stats [DIR]
//   stagegen daily YYYY-MM-DD --out DIR [--words DIR]
#include <ostream>
#include <string>
#include <vector>

namespace wb {

class StagegenCommand {
 public:
  static constexpr int OK = 0;
  static constexpr int FAILED = 1;  ///< violations found, or a stage could not be made
  static constexpr int BAD_USAGE = 2;

  /// `args` without the program name.
  static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}  // namespace wb
