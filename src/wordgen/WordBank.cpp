#include "wordgen/WordBank.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

#include "wordgen/Hangul.h"

namespace wb {
namespace {

constexpr std::array<std::pair<ClueKind, std::string_view>, 5> KIND_NAMES = {{
    {ClueKind::Definition, "뜻"},
    {ClueKind::Blank, "빈칸"},
    {ClueKind::Opposite, "반대"},
    {ClueKind::ShortForm, "준말"},
    {ClueKind::DoubleMeaning, "겹뜻"},
}};

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  while (true) {
    auto at = text.find(separator, from);
    parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) return parts;
    from = at + 1;
  }
}

std::string Trimmed(const std::string& text) {
  auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::size_t CountOccurrences(const std::string& text, std::string_view part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

bool IsAnswerShape(const std::string& text) {
  auto syllables = SplitHangulSyllables(text);
  return syllables && syllables->size() >= WordBank::MIN_SYLLABLES && syllables->size() <= WordBank::MAX_SYLLABLES;
}

}  // namespace

std::string_view ClueKindName(ClueKind kind) {
  for (const auto& [k, name] : KIND_NAMES)
    if (k == kind) return name;
  return "?";
}

std::optional<ClueKind> ParseClueKind(std::string_view name) {
  for (const auto& [kind, n] : KIND_NAMES)
    if (n == name) return kind;
  return std::nullopt;
}

WordBank WordBank::Load(const std::filesystem::path& folder) {
  WordBank bank;
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (it->is_regular_file() && it->path().extension() == ".tsv") files.push_back(it->path());
  if (error) {
    bank.notes.push_back(folder.string() + ": cannot read the folder: " + error.message());
    return bank;
  }
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
      bank.notes.push_back(file.string() + ": cannot read the file");
      continue;
    }
    bank.AddFile(file.filename().string(), text.str());
  }
  return bank;
}

void WordBank::AddFile(const std::string& fileName, const std::string& text) {
  topics.push_back(fileName);
  std::istringstream lines(text);
  std::string line;
  int lineNumber = 0;
  while (std::getline(lines, line)) AddLine(fileName, ++lineNumber, std::move(line));
}

std::string WordBank::ClueProblem(const std::string& answer, const std::string& clue) {
  auto length = CountCharacters(clue);
  if (!length) return "the clue is not valid UTF-8";
  if (*length < MIN_CLUE_LENGTH || *length > MAX_CLUE_LENGTH)
    return "the clue has " + std::to_string(*length) + " characters, not " + std::to_string(MIN_CLUE_LENGTH) + " to " +
           std::to_string(MAX_CLUE_LENGTH);
  if (clue.find(answer) != std::string::npos) return "the clue contains the answer";
  return {};
}

const WordEntry* WordBank::Find(const std::string& answer) const {
  auto it = entriesByAnswer.find(answer);
  return it == entriesByAnswer.end() ? nullptr : &entries[it->second.front()];
}

std::vector<const WordEntry*> WordBank::Listings(const std::string& answer) const {
  std::vector<const WordEntry*> listings;
  if (auto it = entriesByAnswer.find(answer); it != entriesByAnswer.end())
    for (std::size_t e : it->second) listings.push_back(&entries[e]);
  return listings;
}

const WordEntry* WordBank::FindListing(const std::string& answer, const std::string& clue) const {
  for (const WordEntry* entry : Listings(answer))
    if (entry->clue == clue) return entry;
  return nullptr;
}

bool WordBank::AreKeptApart(const std::string& a, const std::string& b) const {
  // The lists are symmetric, so either side's list answers, whichever is in the bank.
  auto lists = [](const WordEntry* entry, const std::string& other) {
    return entry && std::find(entry->keptApart.begin(), entry->keptApart.end(), other) != entry->keptApart.end();
  };
  return lists(Find(a), b) || lists(Find(b), a);
}

void WordBank::KeepApart(std::size_t entry, const std::string& other) {
  for (std::size_t listing : entriesByAnswer[entries[entry].answer]) {
    auto& list = entries[listing].keptApart;
    if (std::find(list.begin(), list.end(), other) == list.end()) list.push_back(other);
  }
}

void WordBank::AddLine(const std::string& fileName, int lineNumber, std::string line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.empty() || line[0] == '#') return;
  std::string source = fileName + ":" + std::to_string(lineNumber);
  auto skip = [&](const std::string& why) { notes.push_back(source + ": skipped: " + why + ": " + line); };

  auto fields = Split(line, '\t');
  if (fields.size() < 4 || fields.size() > 5)
    return skip(
        "a line holds the answer, the clue, the tier and the kind, and may add the answers kept apart, "
        "all split by tabs");
  WordEntry entry;
  entry.answer = fields[0];
  entry.clue = fields[1];
  entry.source = source;
  entry.topic = static_cast<int>(topics.size()) - 1;

  auto syllables = SplitHangulSyllables(entry.answer);
  if (!syllables || syllables->size() < MIN_SYLLABLES || syllables->size() > MAX_SYLLABLES)
    return skip("the answer must be " + std::to_string(MIN_SYLLABLES) + " to " + std::to_string(MAX_SYLLABLES) +
                " Hangul syllables");
  entry.syllables = std::move(*syllables);
  if (auto problem = ClueProblem(entry.answer, entry.clue); !problem.empty()) return skip(problem);

  if (fields[2].size() != 1 || fields[2][0] < '0' + MIN_TIER || fields[2][0] > '0' + MAX_TIER)
    return skip("the tier must be " + std::to_string(MIN_TIER) + " to " + std::to_string(MAX_TIER) + ", not \"" +
                fields[2] + "\"");
  entry.tier = fields[2][0] - '0';
  auto kind = ParseClueKind(fields[3]);
  if (!kind) return skip("the kind must be 뜻, 빈칸, 반대, 준말 or 겹뜻, not \"" + fields[3] + "\"");
  entry.kind = *kind;
  auto blanks = CountOccurrences(entry.clue, BLANK_MARK);
  if (entry.kind == ClueKind::Blank && blanks != entry.syllables.size())
    return skip("a 빈칸 clue shows one ○ for each of the answer's " + std::to_string(entry.syllables.size()) +
                " syllables, not " + std::to_string(blanks));
  if (entry.kind != ClueKind::Blank && blanks > 0) return skip("only a 빈칸 clue holds ○");

  if (fields.size() == 5) {
    for (const auto& item : Split(fields[4], ',')) {
      std::string other = Trimmed(item);
      if (other.empty() && Trimmed(fields[4]).empty()) break;  // an empty last column lists nobody
      if (!IsAnswerShape(other))
        return skip("the answers kept apart must each be " + std::to_string(MIN_SYLLABLES) + " to " +
                    std::to_string(MAX_SYLLABLES) + " Hangul syllables, not \"" + other + "\"");
      if (other == entry.answer) return skip("an answer is not kept apart from itself");
      if (std::find(entry.keptApart.begin(), entry.keptApart.end(), other) == entry.keptApart.end())
        entry.keptApart.push_back(other);
    }
  }

  auto& listings = entriesByAnswer[entry.answer];
  if (static_cast<int>(listings.size()) >= MAX_LISTINGS) {
    std::string where;
    for (std::size_t k = 0; k < listings.size(); ++k) where += (k ? " and " : "") + entries[listings[k]].source;
    return skip("the answer is already listed at " + where + "; an answer takes at most " +
                std::to_string(MAX_LISTINGS) + " clues");
  }
  for (std::size_t earlier : listings)
    if (entries[earlier].clue == entry.clue) return skip("the same clue is already at " + entries[earlier].source);
  std::size_t index = entries.size();
  entry.listing = static_cast<int>(listings.size());
  listings.push_back(index);
  entries.push_back(std::move(entry));
  // Both listings of an answer keep apart from the same answers: the new listing takes the
  // first one's list, and the first one takes the new listing's names through KeepApart.
  if (entries[index].listing > 0)
    for (const auto& other : std::vector<std::string>(entries[listings.front()].keptApart)) KeepApart(index, other);
  // Make the lists symmetric both ways: with the entries already read that this one names,
  // and with those that named this answer before it came.
  for (const auto& other : std::vector<std::string>(entries[index].keptApart)) {
    KeepApart(index, other);
    if (auto it = entriesByAnswer.find(other); it != entriesByAnswer.end())
      KeepApart(it->second.front(), entries[index].answer);
    else listedBy[other].push_back(index);
  }
  if (auto it = listedBy.find(entries[index].answer); it != listedBy.end()) {
    for (std::size_t earlier : it->second) KeepApart(index, entries[earlier].answer);
    listedBy.erase(it);
  }
}

}  // namespace wb
