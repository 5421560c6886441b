#include "platform/DataFolder.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "platform/Log.h"

namespace wb {
namespace fs = std::filesystem;
namespace {
fs::path& RootSlot() {
  static fs::path root = DataFolder::DefaultRoot().value_or(fs::path());
  return root;
}
bool& HeldByAnotherSlot() {
  static bool held = false;
  return held;
}
constexpr const char* HELD_BY_ANOTHER = "another game is using the data folder, and this one writes nothing in it";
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
      if (fd < 0 || ::fsync(fd) != 0)
        failure = "the folder " + folder.string() + " could not be flushed: " + std::strerror(errno);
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

std::optional<fs::path> DataFolder::DefaultRoot(std::string* error) {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
    return fs::path(xdg) / "wordblocks";
  if (const char* home = std::getenv("HOME"); home && fs::path(home).is_absolute())
    return fs::path(home) / ".local" / "share" / "wordblocks";
  SetError(error,
           "there is no place for the saves: neither XDG_DATA_HOME nor HOME is set to an absolute path "
           "(set one, or give --data-dir)");
  return std::nullopt;
}

fs::path DataFolder::PathOf(const std::string& fileName) { return Root() / fileName; }

bool DataFolder::Exists(const std::string& fileName) {
  // A link counts, wherever it leads: it may be how the player keeps their saves elsewhere,
  // so Read refuses it and the file is left alone. A folder, a pipe or a device holds no
  // save and counts as no file.
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(PathOf(fileName), ec);
  return fs::is_regular_file(status) || fs::is_symlink(status);
}

std::optional<std::string> DataFolder::Read(const std::string& fileName, std::string* error) {
  return ReadWholeFile(PathOf(fileName), error);
}

bool DataFolder::Write(const std::string& fileName, const std::string& content, std::string* error) {
  if (HeldByAnother()) {
    SetError(error, HELD_BY_ANOTHER);
    return false;
  }
  bool ok = WriteWholeFileAtomic(PathOf(fileName), content, error);
  if (ok) Changed();
  return ok;
}

bool DataFolder::Rename(const std::string& fileName, const std::string& newName) {
  if (HeldByAnother()) return false;
  std::error_code ec;
  fs::rename(PathOf(fileName), PathOf(newName), ec);
  if (ec) return false;
  SyncFolder(PathOf(newName));
  Changed();
  return true;
}

std::optional<std::string> DataFolder::KeepDamagedCopy(const std::string& fileName, const std::string& content) {
  if (HeldByAnother()) return std::nullopt;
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
  // The copy just made stays, and of the others the oldest go by their modification time,
  // not their names: after the clock was set back a newer copy has an earlier name.
  std::vector<std::pair<fs::file_time_type, std::string>> byAge;
  for (std::string& copy : List(prefix)) {
    if (copy == name) continue;
    std::error_code ec;
    byAge.emplace_back(fs::last_write_time(PathOf(copy), ec), std::move(copy));
  }
  std::sort(byAge.begin(), byAge.end());
  for (std::size_t i = 0; i + DAMAGED_COPIES < byAge.size() + 1; ++i) Remove(byAge[i].second);
  return name;
}

bool DataFolder::Remove(const std::string& fileName) {
  if (HeldByAnother()) return false;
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

namespace {
// Makes the missing folders of `folder`, each private to the player (0700: the saves are
// theirs alone), as the XDG rules ask of the data folder.
bool MakeFolders(const fs::path& folder, std::string* error) {
  std::error_code ec;
  if (folder.empty() || fs::is_directory(folder, ec)) return true;
  if (folder.has_parent_path() && folder.parent_path() != folder && !MakeFolders(folder.parent_path(), error))
    return false;
  if (::mkdir(folder.c_str(), 0700) == 0 || (errno == EEXIST && fs::is_directory(folder, ec))) return true;
  SetError(error, "cannot create " + folder.string() + ": " + std::strerror(errno));
  return false;
}

// A name beside `path` that no one else uses: two games, or a planted file, never meet in it.
fs::path TemporaryName(const fs::path& path, unsigned attempt) {
  static unsigned long count = 0;
  unsigned long long mix =
      (static_cast<unsigned long long>(::getpid()) << 32) ^ (++count * 0x9E3779B97F4A7C15ull) ^
      static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()) ^ attempt;
  char tag[24];
  std::snprintf(tag, sizeof tag, ".%012llx.tmp", mix & 0xFFFFFFFFFFFFull);
  fs::path temp = path;
  temp += tag;
  return temp;
}

bool WriteAll(int fd, const std::string& content) {
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}
}  // namespace

namespace {
struct WriterLock {
  int fd = -1;
  fs::path folder;
};
WriterLock& Lock() {
  static WriterLock lock;
  return lock;
}
}  // namespace

DataFolder::Writer DataFolder::ClaimWriter() {
#if defined(__EMSCRIPTEN__)
  // The page takes the browser's lock for the tab before the game starts (SetHeldByAnother).
  return HeldByAnother() ? Writer::HeldByAnother : Writer::Unlocked;
#else
  WriterLock& lock = Lock();
  if (lock.fd >= 0 && lock.folder == Root()) return Writer::Held;
  ReleaseWriter();
  if (Root().empty() || !MakeFolders(Root(), nullptr)) return Writer::Unlocked;
  // The lock file itself holds nothing; it is never read and never replaced, so that every
  // game locks the same file.
  const int fd = ::open(PathOf(LOCK_FILE).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return Writer::Unlocked;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool taken = errno == EWOULDBLOCK;
    ::close(fd);
    if (!taken) return Writer::Unlocked;
    SetHeldByAnother(true);
    return Writer::HeldByAnother;
  }
  lock.fd = fd;
  lock.folder = Root();
  return Writer::Held;
#endif
}

void DataFolder::ReleaseWriter() {
  WriterLock& lock = Lock();
  if (lock.fd >= 0) ::close(lock.fd);
  lock = WriterLock{};
  SetHeldByAnother(false);
}

bool DataFolder::HeldByAnother() { return HeldByAnotherSlot(); }
void DataFolder::SetHeldByAnother(bool held) { HeldByAnotherSlot() = held; }

std::optional<std::string> ReadWholeFile(const fs::path& path, std::string* error, std::uintmax_t sizeLimit) {
  if (auto fault = Fault(DataFolder::Step::Read, path)) {
    SetError(error, "cannot read " + path.string() + ": " + *fault);
    return std::nullopt;
  }
  // No link is followed and nothing is waited on: a pipe or a device in the place of a save
  // file would hang the start or fill the memory.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    SetError(error, "cannot open " + path.string() + ": " +
                        (errno == ELOOP ? std::string("it is a link, and the game follows no links in its folder")
                                        : std::string(std::strerror(errno))));
    return std::nullopt;
  }
  struct stat info {};
  std::string reason;
  if (::fstat(fd, &info) != 0) reason = std::strerror(errno);
  else if (!S_ISREG(info.st_mode)) reason = "it is not a regular file";
  else if (static_cast<std::uintmax_t>(info.st_size) > sizeLimit)
    reason = "it is " + std::to_string(info.st_size) + " bytes, more than the " + std::to_string(sizeLimit >> 20) +
             " MiB a file of the game may be";
  // Read to the end and tell an error from the end: a read that fails part way must never
  // pass for a shorter (or empty) file, which the next save would replace. A file that
  // grows while it is read stops at the limit all the same.
  std::string content;
  if (reason.empty()) {
    content.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[16384];
    for (;;) {
      const ssize_t got = ::read(fd, chunk, sizeof chunk);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        reason = std::strerror(errno);
        break;
      }
      if (got == 0) break;
      content.append(chunk, static_cast<std::size_t>(got));
      if (content.size() > sizeLimit) {
        reason = "it grew beyond the " + std::to_string(sizeLimit >> 20) + " MiB a file of the game may be";
        break;
      }
    }
  }
  ::close(fd);
  if (!reason.empty()) {
    SetError(error, "cannot read " + path.string() + ": " + reason);
    return std::nullopt;
  }
  return content;
}

bool WriteWholeFileAtomic(const fs::path& path, const std::string& content, std::string* error) {
  if (path.has_parent_path() && !MakeFolders(path.parent_path(), error)) return false;
  // A new file of a fresh name, private to the player; a file or link already at that name
  // (planted, or another game's) is never opened.
  fs::path temp;
  int fd = -1;
  for (unsigned attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    temp = TemporaryName(path, attempt);
    if (auto fault = Fault(DataFolder::Step::WriteTemporary, temp)) {
      SetError(error, "cannot write " + temp.string() + ": " + *fault);
      return false;
    }
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    SetError(error, "cannot write " + temp.string() + ": " + std::strerror(errno));
    return false;
  }
  bool ok = WriteAll(fd, content);
  std::string reason = ok ? "" : std::strerror(errno);
  if (ok) {
    if (auto fault = Fault(DataFolder::Step::SyncFile, temp)) {
      ok = false;
      reason = *fault;
    }
  }
#if !defined(__EMSCRIPTEN__)
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    reason = std::strerror(errno);
  }
#endif
  if (::close(fd) != 0 && ok) {
    ok = false;
    reason = std::strerror(errno);
  }
  if (!ok) {
    SetError(error, "cannot write " + temp.string() + ": " + reason);
    ::unlink(temp.c_str());
    return false;
  }
  if (auto fault = Fault(DataFolder::Step::Rename, path)) {
    SetError(error, "cannot replace " + path.string() + ": " + *fault);
    ::unlink(temp.c_str());
    return false;
  }
  // The rename replaces whatever is at the name, a link included, and never writes through it.
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    SetError(error, "cannot replace " + path.string() + ": " + std::strerror(errno));
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(path);
  return true;
}

}  // namespace wb
