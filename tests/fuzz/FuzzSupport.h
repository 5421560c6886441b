#pragma once
// Shared by the fuzz harnesses: a data folder of their own, a quiet log, and the one way a
// harness reports a broken promise (a trap the fuzzer records as a crash, with its input).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <unistd.h>

#include "persistence/EncryptUtils.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"

namespace wb::fuzz {

inline std::string_view Input(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// The promise did not hold: stop here, so the fuzzer keeps the input.
[[noreturn]] inline void Broken(const char* what, std::string_view detail = {}) {
  std::fprintf(stderr, "broken: %s\n%.*s\n", what, static_cast<int>(std::min<std::size_t>(detail.size(), 2000)),
               detail.data());
  std::abort();
}

/// A fresh, empty data folder for this process (in memory where the machine has one), made
/// once and emptied before every run.
inline void EmptyDataFolder() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path base =
        std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    auto path = base / ("wordblocks-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(DataFolder::Root(), ec);
    });
    return path;
  }();
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    std::filesystem::remove_all(entry.path(), ec);
  DataFolder::SetRoot(folder);
}

/// Once per process: no log on the terminal (the fuzzer's own output stays readable).
inline void Quiet() {
  static const bool done = [] {
    Log::SetEcho(false);
    return true;
  }();
  (void)done;
  Log::Clear();
}

}  // namespace wb::fuzz
