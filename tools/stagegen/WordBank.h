#pragma once
// The word bank the stages are made from: files of "answer<TAB>clue" lines under one folder.
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace wb {

struct WordEntry {
  std::string answer;
  std::string clue;
  std::vector<std::string> syllables;  ///< the answer cut into its letters
  std::string source;                  ///< "file.tsv:line", for notes
  int topic = 0;                       ///< index of the file it came from, in file-name order
};

class WordBank {
 public:
  static constexpr int MIN_SYLLABLES = 2;
  static constexpr int MAX_SYLLABLES = 5;
  static constexpr int MIN_CLUE_LENGTH = 8;
  static constexpr int MAX_CLUE_LENGTH = 60;

  /// Reads every *.tsv file of the folder in file-name order. Entries that break the rules
  /// are left out with a note; a folder that cannot be read gives an empty bank and a note.
  static WordBank Load(const std::filesystem::path& folder);
  /// Reads one file's text as if it were the named file of a bank (tests, fixtures).
  void AddFile(const std::string& fileName, const std::string& text);

  /// The reason a clue cannot stand with its answer, or empty if it can.
  static std::string ClueProblem(const std::string& answer, const std::string& clue);

  const std::vector<WordEntry>& Entries() const { return entries; }
  /// One line per entry left out: where it was and why.
  const std::vector<std::string>& Notes() const { return notes; }
  const std::vector<std::string>& Topics() const { return topics; }

 private:
  void AddLine(const std::string& fileName, int lineNumber, std::string line);

  std::vector<WordEntry> entries;
  std::vector<std::string> notes;
  std::vector<std::string> topics;
  std::unordered_map<std::string, std::size_t> entryByAnswer;
};

}  // namespace wb
