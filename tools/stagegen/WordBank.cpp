#include "stagegen/WordBank.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "stagegen/Hangul.h"

namespace wb {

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
    return "the clue has " + std::to_string(*length) + " characters, not " + std::to_string(MIN_CLUE_LENGTH) +
           " to " + std::to_string(MAX_CLUE_LENGTH);
  if (clue.find(answer) != std::string::npos) return "the clue contains the answer";
  return {};
}

void WordBank::AddLine(const std::string& fileName, int lineNumber, std::string line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.empty() || line[0] == '#') return;
  std::string source = fileName + ":" + std::to_string(lineNumber);
  auto skip = [&](const std::string& why) { notes.push_back(source + ": skipped: " + why + ": " + line); };

  auto tab = line.find('\t');
  if (tab == std::string::npos || line.find('\t', tab + 1) != std::string::npos)
    return skip("a line must hold exactly one tab");
  WordEntry entry;
  entry.answer = line.substr(0, tab);
  entry.clue = line.substr(tab + 1);
  entry.source = source;
  entry.topic = static_cast<int>(topics.size()) - 1;

  auto syllables = SplitHangulSyllables(entry.answer);
  if (!syllables || syllables->size() < MIN_SYLLABLES || syllables->size() > MAX_SYLLABLES)
    return skip("the answer must be " + std::to_string(MIN_SYLLABLES) + " to " + std::to_string(MAX_SYLLABLES) +
                " Hangul syllables");
  entry.syllables = std::move(*syllables);
  if (auto problem = ClueProblem(entry.answer, entry.clue); !problem.empty()) return skip(problem);
  auto [same, added] = entryByAnswer.emplace(entry.answer, entries.size());
  if (!added) return skip("the answer is already at " + entries[same->second].source);
  entries.push_back(std::move(entry));
}

}  // namespace wb
