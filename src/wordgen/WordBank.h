#pragma once
// The word bank the stages are made from: files of
// "answer<TAB>clue<TAB>tier<TAB>kind[<TAB>kept-apart list]" lines under one folder
// (content/words/README.md describes the format and the style of the clues).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace wb {

/// How a clue leads to its answer. Newspapers mix plain definitions with the other kinds.
enum class ClueKind {
  Definition,     ///< 뜻: a plain definition
  Blank,          ///< 빈칸: a saying, proverb or song line with the answer's syllables as ○
  Opposite,       ///< 반대: the opposite of another word
  ShortForm,      ///< 준말: a short form or its full form
  DoubleMeaning,  ///< 겹뜻: two senses in one clue
};

/// The bank's own name of the kind ("뜻", "빈칸", ...), and back.
std::string_view ClueKindName(ClueKind kind);
std::optional<ClueKind> ParseClueKind(std::string_view name);

struct WordEntry {
  std::string answer;
  std::string clue;
  std::vector<std::string> syllables;  ///< the answer cut into its letters
  int tier = 1;                        ///< 1 everyday .. 4 classical, legal or specialist
  ClueKind kind = ClueKind::Definition;
  /// Answers that must never share a stage with this one (aliases, synonyms, opposites),
  /// in the order first met. Symmetric over the bank: if either entry lists the other,
  /// both hold it. A listed word need not be in the bank.
  std::vector<std::string> keptApart;
  std::string source;  ///< "file.tsv:line", for notes
  int topic = 0;       ///< index of the file it came from, in file-name order
  /// 0 for an answer's first clue, 1 for its second: an answer may be listed twice, each
  /// time with a clue, tier and kind of its own. The listing first in file-name order is
  /// the first clue.
  int listing = 0;
};

class WordBank {
 public:
  static constexpr int MIN_SYLLABLES = 2;
  static constexpr int MAX_SYLLABLES = 5;
  static constexpr int MIN_CLUE_LENGTH = 8;
  static constexpr int MAX_CLUE_LENGTH = 60;
  static constexpr int MIN_TIER = 1;
  static constexpr int MAX_TIER = 4;
  /// An answer takes at most this many clues, one listing each.
  static constexpr int MAX_LISTINGS = 2;
  /// The mark that stands for one syllable of the answer in a fill-the-blank clue.
  static constexpr std::string_view BLANK_MARK = "○";

  /// Reads every *.tsv file of the folder in file-name order. Entries that break the rules
  /// are left out with a note; a folder that cannot be read gives an empty bank and a note.
  static WordBank Load(const std::filesystem::path& folder);
  /// Reads one file's text as if it were the named file of a bank (tests, fixtures).
  void AddFile(const std::string& fileName, const std::string& text);

  /// The reason a clue cannot stand with its answer, or empty if it can.
  static std::string ClueProblem(const std::string& answer, const std::string& clue);

  const std::vector<WordEntry>& Entries() const { return entries; }
  /// The first listing of this answer, if the bank holds it.
  const WordEntry* Find(const std::string& answer) const;
  /// Every listing of this answer, the first clue first; empty when the bank lacks it.
  std::vector<const WordEntry*> Listings(const std::string& answer) const;
  /// The listing of this answer with exactly this clue, if there is one.
  const WordEntry* FindListing(const std::string& answer, const std::string& clue) const;
  /// Whether the two answers must never share a stage.
  bool AreKeptApart(const std::string& a, const std::string& b) const;
  /// One line per entry left out: where it was and why.
  const std::vector<std::string>& Notes() const { return notes; }
  const std::vector<std::string>& Topics() const { return topics; }

 private:
  void AddLine(const std::string& fileName, int lineNumber, std::string line);
  /// Adds `other` to the kept-apart list of every listing of the entry's answer.
  void KeepApart(std::size_t entry, const std::string& other);

  std::vector<WordEntry> entries;
  std::vector<std::string> notes;
  std::vector<std::string> topics;
  std::unordered_map<std::string, std::vector<std::size_t>> entriesByAnswer;  // listings, in order
  // Answers not (yet) in the bank, with the entries that list them as kept apart: when the
  // answer arrives in a later line, it takes those entries into its own list.
  std::unordered_map<std::string, std::vector<std::size_t>> listedBy;
};

}  // namespace wb
