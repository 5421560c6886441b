#include <cctype>
#include <optional>

#include "PersistenceTestSupport.h"

namespace wb::testing {
namespace {

const std::string DEFAULT_KEY = CipherKeySetting::DEFAULT_ENCRYPTION_KEY;
const std::string ENV_KEY = "EnvKey0123456789";
const std::string FILE_KEY = "FileKey012345678";

struct KeyCase {
  const char* name;
  std::optional<std::string> environment;  // nothing: the variable is unset
  std::optional<std::string> settings;     // nothing: no settings.json
  std::string expectedKey;
  int expectedWarnings;

  friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class CipherKeySettingTest : public PersistenceTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(CipherKeySettingTest, ResolvesTheKeyAndNeverShowsAValue) {
  const KeyCase& c = GetParam();
  if (c.environment) ::setenv(CipherKeySetting::ENVIRONMENT_VARIABLE, c.environment->c_str(), 1);
  if (c.settings) {
    ASSERT_TRUE(DataFolder::Write(CipherKeySetting::SETTINGS_FILE, *c.settings));
  }
  Log::Clear();

  EXPECT_EQ(CipherKeySetting::Resolve(), c.expectedKey);
  EXPECT_EQ(Warnings(), c.expectedWarnings);
  for (const auto& line : Log::Lines()) {
    for (const auto& secret : {c.environment.value_or("\x01"), c.settings.value_or("\x01"), c.expectedKey}) {
      if (secret.size() >= 4) {
        EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
      }
    }
    for (const char* fragment : {"EnvKey", "FileKey", "k7#Qm9", "short", "toolong"})
      EXPECT_EQ(line.text.find(fragment), std::string::npos) << line.text;
  }
}

std::string Settings(const std::string& key) { return "{\"sound\":1,\"cipherKey\":\"" + key + "\"}"; }

INSTANTIATE_TEST_SUITE_P(
    Sources, CipherKeySettingTest,
    ::testing::Values(
        KeyCase{"nothing set", std::nullopt, std::nullopt, DEFAULT_KEY, 0},
        KeyCase{"environment", ENV_KEY, std::nullopt, ENV_KEY, 0},
        KeyCase{"empty environment is unset", "", std::nullopt, DEFAULT_KEY, 0},
        KeyCase{"environment of 15 bytes", "short0123456789", std::nullopt, DEFAULT_KEY, 1},
        KeyCase{"environment of 17 bytes", "toolong0123456789", std::nullopt, DEFAULT_KEY, 1},
        KeyCase{"environment of 16 bytes that are not UTF-8",
                "short\xff\xfe"
                "012345678",
                std::nullopt, DEFAULT_KEY, 1},
        KeyCase{"environment of Korean, 16 bytes", "가나다라마A", std::nullopt, "가나다라마A", 0},
        KeyCase{"settings file", std::nullopt, Settings(FILE_KEY), FILE_KEY, 0},
        KeyCase{"settings file with a short key", std::nullopt, Settings("short"), DEFAULT_KEY, 1},
        KeyCase{"settings file with a number", std::nullopt, "{\"cipherKey\":1234567890123456}", DEFAULT_KEY, 1},
        KeyCase{"settings file without the member", std::nullopt, "{\"sound\":1}", DEFAULT_KEY, 0},
        KeyCase{"settings file that is not JSON", std::nullopt, "{\"cipherKey\":\"" + FILE_KEY, DEFAULT_KEY, 1},
        KeyCase{"environment before settings", ENV_KEY, Settings(FILE_KEY), ENV_KEY, 0},
        KeyCase{"bad environment, good settings", "short", Settings(FILE_KEY), FILE_KEY, 1},
        KeyCase{"both bad", "toolong0123456789", Settings("short"), DEFAULT_KEY, 2}),
    CaseName);

class EncryptionKeyTest : public PersistenceTest {};

TEST_F(EncryptionKeyTest, SaveFilesUseTheKeyFromTheSetting) {
  ::setenv(CipherKeySetting::ENVIRONMENT_VARIABLE, ENV_KEY.c_str(), 1);
  EncryptUtils::ReloadEncryptionKey();
  const std::string cipherText = EncryptUtils::Encrypt("{}");
  EXPECT_EQ(EncryptUtils::Decrypt(cipherText, ENV_KEY), "{}");
  const std::string text(40, 'a');
  const std::string written = EncryptUtils::Encrypt(text);
  std::string underDefault;
  try {
    underDefault = EncryptUtils::Decrypt(written, DEFAULT_KEY);
  } catch (const CipherError&) {
    underDefault = "(raised)";
  }
  EXPECT_NE(underDefault, text);
}

}  // namespace
}  // namespace wb::testing
