#include "platform/DataFolder.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#if !defined(_WIN32)
#include <unistd.h>
#endif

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
  if (!ec) Changed();
  return !ec;
}

bool DataFolder::Remove(const std::string& fileName) {
  std::error_code ec;
  bool removed = fs::remove(PathOf(fileName), ec);
  if (removed) Changed();
  return removed;
}

void DataFolder::SetChangeHook(std::function<void()> hook) { ChangeHook() = std::move(hook); }

std::optional<std::string> ReadWholeFile(const fs::path& path, std::string* error) {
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
  std::FILE* f = std::fopen(temp.string().c_str(), "wb");
  if (!f) {
    SetError(error, "cannot write " + temp.string() + ": " + std::strerror(errno));
    return false;
  }
  bool ok = std::fwrite(content.data(), 1, content.size(), f) == content.size();
  ok = std::fflush(f) == 0 && ok;
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
  ok = ::fsync(::fileno(f)) == 0 && ok;
#endif
  int savedErrno = errno;
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    SetError(error, "cannot write " + temp.string() + ": " + std::strerror(savedErrno));
    fs::remove(temp, ec);
    return false;
  }
  fs::rename(temp, path, ec);
  if (ec) {
    SetError(error, "cannot replace " + path.string() + ": " + ec.message());
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace wb
