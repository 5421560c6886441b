
#include <cstdio>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "PersistenceTestSupport.h"
#include "persistence/NettleCipher.h"

namespace wb::testing {
namespace {

const std::string KEY = CipherKeySetting::DEFAULT_ENCRYPTION_KEY;
const std::string OTHER_KEY = "0123456789ABCDEF";

std::string Decoded(const std::string& base64) {
  std::string error;
  auto bytes = NettleCipher().DecodeBase64(base64, error);
  EXPECT_TRUE(bytes) << error;
  return bytes.value_or("");
}
std::string Encoded(const std::string& bytes) { return NettleCipher().EncodeBase64(bytes); }

// Gives the vectors of the fixtures instead of random ones, so the game's own encipherment
// can be compared byte for byte with what the openssl program made.
class FixedIvCipher : public NettleCipher {
 public:
  explicit FixedIvCipher(std::string iv) : iv_(std::move(iv)) {}
  std::string RandomBytes(std::size_t count) override { return iv_.substr(0, count); }

 private:
  std::string iv_;
};

std::string FromHex(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}
std::string ToHex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : bytes) {
    hex += digits[c >> 4];
    hex += digits[c & 15];
  }
  return hex;
}

class EncryptUtilsTest : public PersistenceTest {};

TEST_F(EncryptUtilsTest, RoundTripsTexts) {
  const std::string texts[] = {
      "",
      "word blocks",
      "낱말 블록: 가로 세로 열쇠",
      "0123456789abcdef",
      std::string(1000, 'x') + "끝",
      R"({"0":{"completed":true,"checkMode":true,"star":3}})",
  };
  for (const auto& text : texts) EXPECT_EQ(EncryptUtils::Decrypt(EncryptUtils::Encrypt(text)), text) << text;
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(EncryptUtilsTest, EnvelopeIsVectorThenWholeBlocksAsOneBase64Line) {
  struct Case {
    std::size_t textBytes;
    std::size_t base64Chars;
  };
  // n bytes give 16 + 16 * (n / 16 + 1) bytes.
  const Case cases[] = {{0, 44}, {1, 44}, {15, 44}, {16, 64}, {17, 64}, {31, 64}, {32, 88}, {100, 172}};
  for (const auto& c : cases) {
    const std::string cipherText = EncryptUtils::Encrypt(std::string(c.textBytes, 'a'));
    EXPECT_EQ(cipherText.size(), c.base64Chars) << c.textBytes << " bytes";
    EXPECT_EQ(Decoded(cipherText).size(), 16 + 16 * (c.textBytes / 16 + 1));
    EXPECT_EQ(cipherText.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
  }
}

TEST_F(EncryptUtilsTest, EveryCallDrawsAFreshVector) {
  const std::string a = EncryptUtils::Encrypt("same text");
  const std::string b = EncryptUtils::Encrypt("same text");
  EXPECT_NE(Decoded(a).substr(0, 16), Decoded(b).substr(0, 16));
  EXPECT_NE(a, b);
  EXPECT_EQ(EncryptUtils::Decrypt(a), "same text");
  EXPECT_EQ(EncryptUtils::Decrypt(b), "same text");
}

TEST_F(EncryptUtilsTest, TextThatIsNotBase64GivesEmptyTextAndOneLogLine) {
  const std::string inputs[] = {"not base64!!", "QUJD*", "QQ", "QUJD=", "====", "QQ==QQ==", "낱말", "QU-JD"};
  for (const auto& input : inputs) {
    Log::Clear();
    EXPECT_EQ(EncryptUtils::Decrypt(input), "") << input;
    EXPECT_EQ(Log::Lines().size(), 1u) << input;
  }
}

TEST_F(EncryptUtilsTest, EmptyOrBlankTextGivesEmptyTextQuietly) {
  for (const std::string input : {"", "  \r\n"}) {
    EXPECT_EQ(EncryptUtils::Decrypt(input), "");
    EXPECT_TRUE(Log::Lines().empty());
  }
}

TEST_F(EncryptUtilsTest, ShortOrBrokenDataGivesEmptyTextOrRaises) {
  struct Case {
    std::size_t bytes;
    bool raises;
  };
  // 0 or 1 byte: nothing was saved. 2 to 15: not even a vector. 16: a vector and no body.
  // 21: a body that is not whole blocks.
  const Case cases[] = {{0, false}, {1, false}, {2, true}, {8, true}, {15, true}, {16, true}, {21, true}};
  for (const auto& c : cases) {
    const std::string input = Encoded(std::string(c.bytes, '\x07'));
    if (c.raises) {
      EXPECT_THROW(EncryptUtils::Decrypt(input), CipherError) << c.bytes << " bytes";
    } else {
      EXPECT_EQ(EncryptUtils::Decrypt(input), "") << c.bytes << " bytes";
    }
  }
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(EncryptUtilsTest, DamagedPaddingRaises) {
  // Eleven bytes leave five bytes of padding 0x05; flipping the low bit of the vector's last
  // byte turns the last plain byte into 0x04, which is not valid padding.
  std::string data = Decoded(EncryptUtils::Encrypt("eleven char"));
  data[15] = static_cast<char>(data[15] ^ 0x01);
  EXPECT_THROW(EncryptUtils::Decrypt(Encoded(data)), CipherError);
}

TEST_F(EncryptUtilsTest, WrongKeyNeverReturnsTheText) {
  int raised = 0;
  for (int i = 0; i < 600; ++i) {
    const std::string text =
        "{\"" + std::to_string(i) + "\":" + std::string(static_cast<std::size_t>(i % 40), 'z') + "}";
    const std::string cipherText = EncryptUtils::Encrypt(text, KEY);
    try {
      // About one in 256 ends in padding that looks valid: the text is then garbled.
      EXPECT_NE(EncryptUtils::Decrypt(cipherText, OTHER_KEY), text);
    } catch (const CipherError&) {
      ++raised;
    }
  }
  EXPECT_GT(raised, 500);
}

TEST_F(EncryptUtilsTest, LineBreaksInTheBase64TextAreIgnored) {
  // Tools that wrap Base64 at 64 or 76 characters make files like this.
  std::string cipherText = EncryptUtils::Encrypt(std::string(200, 'q'));
  for (std::size_t at = 64; at < cipherText.size(); at += 65) cipherText.insert(at, "\n");
  EXPECT_EQ(EncryptUtils::Decrypt(cipherText + "\r\n"), std::string(200, 'q'));
}

TEST_F(EncryptUtilsTest, KeyMustBeSixteenBytes) {
  EXPECT_THROW(EncryptUtils::Encrypt("x", "short"), CipherError);
  EXPECT_THROW(EncryptUtils::Decrypt(EncryptUtils::Encrypt("x"), std::string(17, 'k')), CipherError);
}

nlohmann::json Vectors() { return nlohmann::json::parse(PersistenceTest::Fixture("vectors.json")); }

TEST_F(EncryptUtilsTest, DeciphersEveryVectorMadeByTheOpensslProgram) {
  const auto vectors = Vectors();
  ASSERT_GE(vectors.size(), 9u);
  for (const auto& v : vectors) {
    EXPECT_EQ(EncryptUtils::Decrypt(v["cipherText"].get<std::string>(), v["key"].get<std::string>()),
              v["text"].get<std::string>())
        << v["name"];
  }
}

TEST_F(EncryptUtilsTest, EnciphersExactlyAsTheOpensslProgramDoes) {
  for (const auto& v : Vectors()) {
    const std::string plain = FromHex(v["plainHex"].get<std::string>());
    RegisterCipher(std::make_unique<FixedIvCipher>(FromHex(v["iv"].get<std::string>())));
    EXPECT_EQ(EncryptUtils::Encrypt(plain, v["key"].get<std::string>()), v["cipherText"].get<std::string>())
        << v["name"];
  }
}

TEST_F(EncryptUtilsTest, ARegisteredCipherIsTheOneUsed) {
  RegisterCipher(std::make_unique<FixedIvCipher>(std::string(16, '\0')));
  EXPECT_EQ(Decoded(EncryptUtils::Encrypt("a")).substr(0, 16), std::string(16, '\0'));
  RegisterCipher(nullptr);  // back to the platform's own: random vectors again
  EXPECT_NE(Decoded(EncryptUtils::Encrypt("a")).substr(0, 16), std::string(16, '\0'));
}

// --- with the openssl program itself, when it is installed ---------------------------------

bool HaveOpensslProgram() { return std::system("command -v openssl >/dev/null 2>&1") == 0; }

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

TEST_F(EncryptUtilsTest, FilesTheGameWritesDecipherWithTheOpensslProgram) {
  if (!HaveOpensslProgram()) GTEST_SKIP() << "the openssl program is not on PATH";
  const std::string text = R"({"0":{"completed":true,"checkMode":false,"star":2},"1":"낱말 블록"})";
  ASSERT_TRUE(DataFolder::Write("stage.dat", EncryptUtils::Encrypt(text)));
  const auto dir = DataFolder::Root();
  // Decode the Base64, take the first 16 bytes as the vector and the rest as the body.
  ASSERT_EQ(
      std::system(
          ("openssl base64 -d -A -in " + Quoted(dir / "stage.dat") + " -out " + Quoted(dir / "envelope.bin")).c_str()),
      0);
  const std::string envelope = ReadWholeFile(dir / "envelope.bin").value_or("");
  ASSERT_GT(envelope.size(), 16u);
  ASSERT_TRUE(WriteWholeFileAtomic(dir / "body.bin", envelope.substr(16)));
  const std::string command = "openssl enc -d -aes-128-cbc -K " + ToHex(KEY) + " -iv " + ToHex(envelope.substr(0, 16)) +
                              " -in " + Quoted(dir / "body.bin") + " -out " + Quoted(dir / "plain.txt");
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(ReadWholeFile(dir / "plain.txt").value_or(""), text);
  for (const char* name : {"envelope.bin", "body.bin", "plain.txt"}) std::filesystem::remove(dir / name);
}

TEST_F(EncryptUtilsTest, FilesTheOpensslProgramMakesLoadInTheGame) {
  if (!HaveOpensslProgram()) GTEST_SKIP() << "the openssl program is not on PATH";
  const auto dir = DataFolder::Root();
  const std::string text = "가로 세로 {\"star\":3}";
  const std::string iv = NettleCipher().RandomBytes(16);
  ASSERT_TRUE(WriteWholeFileAtomic(dir / "plain.txt", text));
  ASSERT_TRUE(WriteWholeFileAtomic(dir / "iv.bin", iv));
  const std::string command = "openssl enc -aes-128-cbc -K " + ToHex(KEY) + " -iv " + ToHex(iv) + " -in " +
                              Quoted(dir / "plain.txt") + " -out " + Quoted(dir / "body.bin") + " && cat " +
                              Quoted(dir / "iv.bin") + " " + Quoted(dir / "body.bin") + " | openssl base64 -A > " +
                              Quoted(dir / "made.dat");
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(EncryptUtils::Decrypt(ReadWholeFile(dir / "made.dat").value_or("")), text);
  for (const char* name : {"iv.bin", "body.bin", "plain.txt", "made.dat"}) std::filesystem::remove(dir / name);
}

}  // namespace
}  // namespace wb::testing
