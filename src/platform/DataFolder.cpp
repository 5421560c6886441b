#include "platform/DataFolder.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "platform/Log.h"

namespace wb {
namespace fs = std::filesystem;
namespace {
fs::path& RootSlot() {
  static fs::path root = DataFolder::DefaultRoot();
  return root;
}
std::function<void()>& ChangeHook() {
  static std::function<void()> hook;
  return hook;
}
void Changed() {
  if (ChangeHook()) ChangeHook()();
}
void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}
DataFolder::StepHook& StepHookSlot() {
  static DataFolder::StepHook hook;
  return hook;
}
// The reason a step must fail, when a test asks for it.
std::optional<std::string> Fault(DataFolder::Step step, const fs::path& path) {
  if (!StepHookSlot()) return std::nullopt;
  return StepHookSlot()(step, path);
}

// After a rename the new name lives in the folder's own data: until the folder is flushed a
// power cut may bring back the old file. The file is in place either way, so a failure here
// is only logged.
void SyncFolder(const fs::path& file) {
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  if (auto fault = Fault(DataFolder::Step::SyncFolder, folder)) {
    Log::Warning("the folder " + folder.string() + " could not be flushed: " + *fault);
    return;
  }
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0 || ::fsync(fd) != 0)
    Log::Warning("the folder " + folder.string() + " could not be flushed: " + std::strerror(errno));
  if (fd >= 0) ::close(fd);
#endif
}

// "20240501-093015" for now, in UTC: copies sort by name in the order they were made.
std::string TimeStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
#if defined(_WIN32)
  gmtime_s(&utc, &now);
#else
  gmtime_r(&now, &utc);
#endif
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}
}  // namespace

void DataFolder::SetRoot(const fs::path& root) { RootSlot() = root; }
const fs::path& DataFolder::Root() { return RootSlot(); }

fs::path DataFolder::DefaultRoot() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "wordblocks";
  if (const char* home = std::getenv("HOME"); home && *home)
    return fs::path(home) / ".local" / "share" / "wordblocks";
  return fs::path("wordblocks-data");
}

fs::path DataFolder::PathOf(const std::string& fileName) { return Root() / fileName; }

bool DataFolder::Exists(const std::string& fileName) {
  std::error_code ec;
  return fs::is_regular_file(PathOf(fileName), ec);
}

std::optional<std::string> DataFolder::Read(const std::string& fileName, std::string* error) {
  return ReadWholeFile(PathOf(fileName), error);
}

bool DataFolder::Write(const std::string& fileName, const std::string& content, std::string* error) {
  bool ok = WriteWholeFileAtomic(PathOf(fileName), content, error);
  if (ok) Changed();
  return ok;
}

bool DataFolder::Rename(const std::string& fileName, const std::string& newName) {
  std::error_code ec;
  fs::rename(PathOf(fileName), PathOf(newName), ec);
  if (ec) return false;
  SyncFolder(PathOf(newName));
  Changed();
  return true;
}

std::optional<std::string> DataFolder::KeepDamagedCopy(const std::string& fileName, const std::string& content) {
  const std::string prefix = fileName + ".damaged-";
  const std::string stamped = prefix + TimeStamp();
  std::string name = stamped;
  // More copies in one second: a two-digit count after the last one keeps them in order.
  if (std::vector<std::string> same = List(stamped); !same.empty()) {
    const std::string& last = same.back();
    const int n = last.size() > stamped.size() ? std::atoi(last.c_str() + stamped.size() + 1) + 1 : 1;
    if (n > 99) return std::nullopt;
    name = stamped + (n < 10 ? "-0" : "-") + std::to_string(n);
  }
  if (!Write(name, content)) return std::nullopt;
  std::vector<std::string> copies = List(prefix);
  for (std::size_t i = 0; i + DAMAGED_COPIES < copies.size(); ++i) Remove(copies[i]);
  return name;
}

bool DataFolder::Remove(const std::string& fileName) {
  std::error_code ec;
  bool removed = fs::remove(PathOf(fileName), ec);
  if (removed) Changed();
  return removed;
}

void DataFolder::SetChangeHook(std::function<void()> hook) { ChangeHook() = std::move(hook); }

std::vector<std::string> DataFolder::List(const std::string& prefix) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(Root(), ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.compare(0, prefix.size(), prefix) == 0) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

void DataFolder::SetStepHook(StepHook hook) { StepHookSlot() = std::move(hook); }

std::optional<std::string> ReadWholeFile(const fs::path& path, std::string* error) {
  if (auto fault = Fault(DataFolder::Step::Read, path)) {
    SetError(error, "cannot read " + path.string() + ": " + *fault);
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    SetError(error, "cannot open " + path.string() + ": " + std::strerror(errno));
    return std::nullopt;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) {
    SetError(error, "cannot read " + path.string());
    return std::nullopt;
  }
  return buffer.str();
}

bool WriteWholeFileAtomic(const fs::path& path, const std::string& content, std::string* error) {
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  if (ec) {
    SetError(error, "cannot create " + path.parent_path().string() + ": " + ec.message());
    return false;
  }
  fs::path temp = path;
  temp += ".tmp";
  if (auto fault = Fault(DataFolder::Step::WriteTemporary, temp)) {
    SetError(error, "cannot write " + temp.string() + ": " + *fault);
    return false;
  }
  std::FILE* f = std::fopen(temp.string().c_str(), "wb");
  if (!f) {
    SetError(error, "cannot write " + temp.string() + ": " + std::strerror(errno));
    return false;
  }
  bool ok = std::fwrite(content.data(), 1, content.size(), f) == content.size();
  ok = std::fflush(f) == 0 && ok;
  std::string reason = ok ? "" : std::strerror(errno);
  if (ok) {
    if (auto fault = Fault(DataFolder::Step::SyncFile, temp)) {
      ok = false;
      reason = *fault;
    }
  }
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
  if (ok && ::fsync(::fileno(f)) != 0) {
    ok = false;
    reason = std::strerror(errno);
  }
#endif
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    reason = std::strerror(errno);
  }
  if (!ok) {
    SetError(error, "cannot write " + temp.string() + ": " + reason);
    fs::remove(temp, ec);
    return false;
  }
  if (auto fault = Fault(DataFolder::Step::Rename, path)) {
    ec = std::make_error_code(std::errc::io_error);
    SetError(error, "cannot replace " + path.string() + ": " + *fault);
    fs::remove(temp, ec);
    return false;
  }
  fs::rename(temp, path, ec);
  if (ec) {
    SetError(error, "cannot replace " + path.string() + ": " + ec.message());
    fs::remove(temp, ec);
    return false;
  }
  SyncFolder(path);
  return true;
}

}  // namespace wb
