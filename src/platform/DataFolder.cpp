#include "platform/DataFolder.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>
#include <mutex>
#include <utility>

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

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
// Flushing a folder can take a good part of a second on some disks, and a save happens when a
// stage starts: one worker thread does it off the frame. Requests for a folder already waiting
// are one; the application's quit waits for the worker (DataFolder::WaitForFolderSyncs).
class FolderSyncer {
 public:
  static FolderSyncer& Get() {
    static FolderSyncer syncer;
    return syncer;
  }
  ~FolderSyncer() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
  }
  void Schedule(const fs::path& folder) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (std::find(pending_.begin(), pending_.end(), folder) == pending_.end()) pending_.push_back(folder);
      if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
  }
  void Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return pending_.empty() && !busy_; });
  }
  /// Failures of the worker, for the main thread to log (the log is the main thread's).
  std::vector<std::string> TakeFailures() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(failures_, {});
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
      if (pending_.empty()) return;  // stopping, with nothing left to flush
      const fs::path folder = pending_.front();
      pending_.erase(pending_.begin());
      busy_ = true;
      lock.unlock();
      std::string failure;
      const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
      if (fd < 0 || ::fsync(fd) != 0) failure = "the folder " + folder.string() + " could not be flushed: " + std::strerror(errno);
      if (fd >= 0) ::close(fd);
      lock.lock();
      busy_ = false;
      if (!failure.empty()) failures_.push_back(failure);
      if (pending_.empty()) idle_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::vector<fs::path> pending_;
  std::vector<std::string> failures_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread worker_;
};

void LogFolderSyncFailures() {
  for (const std::string& failure : FolderSyncer::Get().TakeFailures()) Log::Warning(failure);
}
#else
void LogFolderSyncFailures() {}
#endif

// After a rename the new name lives in the folder's own data: until the folder is flushed a
// power cut may bring back the old file. The file is in place either way, so a failure here
// is only logged.
void SyncFolder(const fs::path& file) {
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  LogFolderSyncFailures();
  if (auto fault = Fault(DataFolder::Step::SyncFolder, folder)) {
    Log::Warning("the folder " + folder.string() + " could not be flushed: " + *fault);
    return;
  }
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
  FolderSyncer::Get().Schedule(folder);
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

void DataFolder::WaitForFolderSyncs() {
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
  FolderSyncer::Get().Wait();
#endif
  LogFolderSyncFailures();
}

std::optional<std::string> ReadWholeFile(const fs::path& path, std::string* error) {
  if (auto fault = Fault(DataFolder::Step::Read, path)) {
    SetError(error, "cannot read " + path.string() + ": " + *fault);
    return std::nullopt;
  }
  std::FILE* in = std::fopen(path.string().c_str(), "rb");
  if (!in) {
    SetError(error, "cannot open " + path.string() + ": " + std::strerror(errno));
    return std::nullopt;
  }
  // Read to the end and tell an error from the end: a read that fails part way must never
  // pass for a shorter (or empty) file, which the next save would replace.
  std::string content;
  char chunk[16384];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0) content.append(chunk, got);
  const bool failed = std::ferror(in) != 0;
  const int savedErrno = errno;
  std::fclose(in);
  if (failed) {
    SetError(error, "cannot read " + path.string() + ": " + std::strerror(savedErrno));
    return std::nullopt;
  }
  return content;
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
