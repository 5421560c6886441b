#pragma once
// Shared set-up of the persistence tests: a clean data folder and the default key for
// every test, and small helpers to read fixtures and the deciphered save files.
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "persistence/Cipher.h"
#include "persistence/CipherKeySetting.h"
#include "persistence/EncryptUtils.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"

namespace wb::testing {

inline const char* SAVE_FILES[] = {"stage.dat", "save.dat", "stage.dat.damaged", "save.dat.damaged", "settings.json"};

/// Whether `path` is one of the temporary files a write of `file` goes through.
inline bool IsTemporaryOf(const std::filesystem::path& path, const std::filesystem::path& file) {
  const std::string name = path.string(), stem = file.string() + ".";
  return name.size() > stem.size() + 4 && name.starts_with(stem) && name.ends_with(".tmp");
}

class PersistenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::unsetenv(CipherKeySetting::ENVIRONMENT_VARIABLE);
    ClearDataFolder();
    RegisterCipher(nullptr);
    EncryptUtils::ReloadEncryptionKey();
    Log::Clear();
  }
  void TearDown() override {
    // Whatever a test did, the key must never reach the log.
    for (const auto& line : Log::Lines())
      EXPECT_EQ(line.text.find(EncryptUtils::EncryptionKey()), std::string::npos) << "the key was logged";
    ::unsetenv(CipherKeySetting::ENVIRONMENT_VARIABLE);
    ClearDataFolder();
    RegisterCipher(nullptr);
    EncryptUtils::ReloadEncryptionKey();
  }

 public:
  static void ClearDataFolder() {
    std::error_code ec;
    for (const char* name : SAVE_FILES) std::filesystem::remove_all(DataFolder::PathOf(name), ec);
    for (const char* name : {"stage.dat.damaged-", "save.dat.damaged-"})
      for (const std::string& copy : DataFolder::List(name)) std::filesystem::remove_all(DataFolder::PathOf(copy), ec);
  }
  /// The content of the newest copy kept aside of a damaged file, or empty if there is none.
  static std::string NewestDamagedCopy(const std::string& fileName) {
    auto copies = DataFolder::List(fileName + ".damaged-");
    return copies.empty() ? "" : RawFile(copies.back());
  }

  static std::string FixturePath(const std::string& name) {
    return std::string(WB_SOURCE_DIR) + "/tests/persistence/fixtures/" + name;
  }
  static std::string Fixture(const std::string& name) {
    auto text = ReadWholeFile(FixturePath(name));
    EXPECT_TRUE(text) << "missing fixture " << name;
    return text.value_or("");
  }
  static void InstallFixture(const std::string& fixture, const std::string& fileName) {
    ASSERT_TRUE(DataFolder::Write(fileName, Fixture(fixture)));
  }
  /// The deciphered text of a save file in the data folder.
  static std::string PlainFile(const std::string& fileName) {
    auto raw = DataFolder::Read(fileName);
    EXPECT_TRUE(raw) << fileName << " was not written";
    return raw ? EncryptUtils::Decrypt(*raw) : "";
  }
  static std::string RawFile(const std::string& fileName) { return DataFolder::Read(fileName).value_or(""); }
  static void WritePlainFile(const std::string& fileName, const std::string& json) {
    ASSERT_TRUE(DataFolder::Write(fileName, EncryptUtils::Encrypt(json)));
  }
  static int Warnings() { return Log::Count(LogLevel::Warning); }
};

// The file content is made in the test, not when the cases are listed: enciphering reads
// the key setting, which must come from the test's own data folder.
enum class Envelope { None, DefaultKey, OtherKey };

struct DamagedCase {
  const char* name;
  Envelope envelope;
  std::string content;  // the raw file, or the text to encipher

  std::string File() const {
    switch (envelope) {
      case Envelope::None: return content;
      case Envelope::DefaultKey: return EncryptUtils::Encrypt(content);
      case Envelope::OtherKey: return EncryptUtils::Encrypt(content, "0123456789ABCDEF");
    }
    return content;
  }

  friend void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }
};

/// A readable test name from a case's `name` field.
struct CaseNameFn {
  template <class Info>
  std::string operator()(const Info& info) const {
    std::string name;
    for (char ch : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
  }
};
inline constexpr CaseNameFn CaseName{};

}  // namespace wb::testing
