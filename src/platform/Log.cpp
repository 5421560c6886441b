#include "platform/Log.h"

#include <cstdio>

namespace wb {
namespace {
constexpr size_t kKeptLines = 1000;
struct LogStore {
  std::vector<LogLine> lines;
  bool echo = true;
};
LogStore& Store() {
  static LogStore store;
  return store;
}
const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}
}  // namespace

void Log::Write(LogLevel level, const std::string& text) {
  auto& store = Store();
  if (store.lines.size() >= kKeptLines) store.lines.erase(store.lines.begin());
  store.lines.push_back({level, text});
  if (store.echo) std::fprintf(stderr, "[%s] %s\n", LevelName(level), text.c_str());
}

const std::vector<LogLine>& Log::Lines() { return Store().lines; }
void Log::Clear() { Store().lines.clear(); }
int Log::Count(LogLevel level) {
  int n = 0;
  for (auto& l : Store().lines) n += l.level == level;
  return n;
}
bool Log::Contains(const std::string& text) {
  for (auto& l : Store().lines)
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}
void Log::SetEcho(bool echo) { Store().echo = echo; }

}  // namespace wb
