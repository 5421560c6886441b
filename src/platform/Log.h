#pragma once
// The game's log: three levels, printed to stderr and kept in memory so tests can read it.
#include <string>
#include <vector>

namespace wb {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Info(const std::string& text) { Write(LogLevel::Info, text); }
  static void Warning(const std::string& text) { Write(LogLevel::Warning, text); }
  static void Error(const std::string& text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, const std::string& text);

  /// Lines written since the last Clear(), oldest first (the store keeps the newest 1000).
  static const std::vector<LogLine>& Lines();
  static void Clear();
  /// Count of kept lines of a level.
  static int Count(LogLevel level);
  /// Whether any kept line of any level contains the text.
  static bool Contains(const std::string& text);
  /// Silences printing (tests keep the lines but not the noise); the lines are still kept.
  static void SetEcho(bool echo);
};

}  // namespace wb
