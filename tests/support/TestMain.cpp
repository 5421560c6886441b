// Test entry point: quiet log echo (lines are still kept for assertions), a temporary data
// folder per test program so no test touches a player's saves.
#include <filesystem>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/DataFolder.h"
#include "platform/Log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  wb::Log::SetEcho(std::getenv("WB_TEST_LOG") != nullptr);
  auto dir = std::filesystem::temp_directory_path() / ("wordblocks-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  wb::DataFolder::SetRoot(dir);
  int rc = RUN_ALL_TESTS();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return rc;
}
