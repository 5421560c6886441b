#include "stagegen/StagegenCommand.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>

#include "stagegen/CatalogueFolder.h"
#include "stagegen/CatalogueStats.h"
#include "stagegen/DailyFolder.h"
#include "stagegen/StagePreview.h"
#include "wordgen/DailyStage.h"
#include "wordgen/StageDocuments.h"
#include "wordgen/StageGenerator.h"
#include "wordgen/StageValidator.h"
#include "wordgen/WordBank.h"

namespace wb {
namespace {

constexpr const char* USAGE =
    "usage: stagegen generate [--words DIR] [--out DIR] [--seed N] [--count N] [--wanted FILE] [--broken stop|write]\n"
    "       stagegen validate DIR [--stages N] [--min-answers N] [--figures on|off] [--words DIR]\n"
    "       stagegen preview N [--dir DIR]\n"
    "       stagegen stats [DIR] [--words DIR]\n"
    "       stagegen daily YYYY-MM-DD --out DIR [--words DIR]\n";
constexpr int MAX_COUNT = 1000;

template <typename T>
std::optional<T> ParseNumber(const std::string& text) {
  T value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

/// Options "--name value" after the positional arguments; false on anything unknown.
bool ParseOptions(const std::vector<std::string>& args, std::size_t from, const std::set<std::string>& known,
                  std::vector<std::string>& positional, std::map<std::string, std::string>& options,
                  std::ostream& err) {
  for (std::size_t i = from; i < args.size(); ++i) {
    if (args[i].rfind("--", 0) != 0) {
      positional.push_back(args[i]);
      continue;
    }
    if (!known.count(args[i])) {
      err << "stagegen: unknown option " << args[i] << "\n";
      return false;
    }
    if (i + 1 >= args.size()) {
      err << "stagegen: " << args[i] << " needs a value\n";
      return false;
    }
    options[args[i]] = args[i + 1];
    ++i;
  }
  return true;
}

int Usage(std::ostream& err, const std::string& problem) {
  if (!problem.empty()) err << "stagegen: " << problem << "\n";
  err << USAGE;
  return StagegenCommand::BAD_USAGE;
}

void SortForPrinting(std::vector<Violation>& violations) {
  std::stable_sort(violations.begin(), violations.end(), [](const Violation& a, const Violation& b) {
    auto key = [](const Violation& v) { return v.stage < 0 ? 1 << 30 : v.stage; };
    return key(a) < key(b);
  });
}

std::vector<Violation> CheckAll(const std::vector<std::optional<Stage>>& stages, const CatalogueTargets& targets,
                                const WordBank* bank) {
  std::vector<Violation> violations;
  std::vector<std::pair<int, const Stage*>> readable;
  for (int i = 0; i < static_cast<int>(stages.size()); ++i) {
    if (!stages[i]) continue;
    auto found = StageValidator::CheckStage(i, *stages[i], bank);
    violations.insert(violations.end(), found.begin(), found.end());
    readable.push_back({i, &*stages[i]});
  }
  auto catalogue = StageValidator::CheckCatalogue(readable, static_cast<int>(stages.size()), targets, bank);
  violations.insert(violations.end(), catalogue.begin(), catalogue.end());
  return violations;
}

/// The word bank the catalogue was made from: --words, or the content folder's words folder.
/// Without one, the rules that need it go unchecked, and the caller hears so. A bank that
/// cannot be read, or that holds broken lines, is a violation of its own.
std::optional<WordBank> BankFor(const std::filesystem::path& content, std::map<std::string, std::string>& options,
                                std::vector<Violation>& violations, std::ostream& err) {
  std::filesystem::path words = content / "words";
  if (options.count("--words")) words = options["--words"];
  else if (!std::filesystem::is_directory(words) && content.filename() == "stages")
    words = content.parent_path() / "words";
  if (!options.count("--words") && !std::filesystem::is_directory(words)) {
    err << "stagegen: no word bank at " << words.string() << "; the tiers, kinds of clue and answers kept apart "
        << "are not checked\n";
    return std::nullopt;
  }
  WordBank bank = WordBank::Load(words);
  for (const auto& note : bank.Notes()) violations.push_back({-1, "word bank", note});
  return bank;
}

/// The answers the generator would have taken again had they a second clue, one a line, most
/// wanted first: a list for whoever writes the second clues.
void WriteWanted(const std::filesystem::path& file, const std::vector<std::string>& answers, std::ostream& out,
                 std::ostream& err) {
  std::ofstream list(file, std::ios::binary | std::ios::trunc);
  for (const auto& answer : answers) list << answer << "\n";
  list.flush();
  if (!list) {
    err << "stagegen: cannot write " << file.string() << "\n";
    return;
  }
  out << "wrote " << answers.size() << " answers wanting a second clue to " << file.string() << "\n";
}

int Generate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;
  if (!ParseOptions(args, 1, {"--words", "--out", "--seed", "--count", "--wanted", "--broken"}, positional, options,
                    err))
    return Usage(err, "");
  if (!positional.empty()) return Usage(err, "generate takes no argument " + positional[0]);
  std::filesystem::path words = options.count("--words") ? options["--words"] : "content/words";
  std::filesystem::path folder = options.count("--out") ? options["--out"] : "content/stages";
  std::uint64_t seed = StageGenerator::DEFAULT_SEED;
  int count = StageGenerator::DEFAULT_COUNT;
  if (options.count("--seed")) {
    auto value = ParseNumber<std::uint64_t>(options["--seed"]);
    if (!value) return Usage(err, "--seed needs a whole number, not " + options["--seed"]);
    seed = *value;
  }
  if (options.count("--count")) {
    auto value = ParseNumber<int>(options["--count"]);
    if (!value || *value < 1 || *value > MAX_COUNT)
      return Usage(err,
                   "--count needs a number from 1 to " + std::to_string(MAX_COUNT) + ", not " + options["--count"]);
    count = *value;
  }
  // Stages that break a rule are written anyway with "--broken write", to be looked at.
  std::string broken = options.count("--broken") ? options["--broken"] : "stop";
  if (broken != "stop" && broken != "write") return Usage(err, "--broken takes stop or write, not " + broken);

  WordBank bank = WordBank::Load(words);
  for (const auto& note : bank.Notes()) out << "note: " << note << "\n";
  if (bank.Entries().empty()) {
    err << "stagegen: no usable entries in " << words.string() << "\n";
    return StagegenCommand::FAILED;
  }
  out << bank.Entries().size() << " entries in the word bank, " << bank.Notes().size() << " left out\n";

  StageGenerator generator(bank, seed);
  std::string error;
  auto stages = generator.GenerateCatalogue(count, error);
  if (options.count("--wanted")) WriteWanted(options["--wanted"], generator.WantedSecondClues(), out, err);
  if (!stages) {
    err << "stagegen: " << error << "; nothing written\n";
    return StagegenCommand::FAILED;
  }
  // The generator's own output must pass the checks the shipped catalogue passes; a full
  // catalogue is also held to the catalogue's targets.
  CatalogueTargets targets;
  targets.stageCount = count;
  if (count < StageGenerator::DEFAULT_COUNT) targets.minDistinctAnswers = 0, targets.figures = false;
  std::vector<std::optional<Stage>> all(stages->begin(), stages->end());
  auto violations = CheckAll(all, targets, &bank);
  if (!violations.empty()) {
    SortForPrinting(violations);
    for (const auto& v : violations) out << Describe(v) << "\n";
    if (broken == "stop") {
      err << "stagegen: the generated stages break " << violations.size() << " rules; nothing written\n";
      return StagegenCommand::FAILED;
    }
    err << "stagegen: the generated stages break " << violations.size() << " rules; written all the same\n";
  }
  if (!CatalogueFolder::Write(folder, *stages, error)) {
    err << "stagegen: " << error << "\n";
    return StagegenCommand::FAILED;
  }
  std::set<std::string> distinct;
  int answers = 0;
  for (const auto& stage : *stages)
    for (const auto& word : stage.words) distinct.insert(word.answer), ++answers;
  out << "wrote " << stages->size() << " stages to " << folder.string() << ": " << answers << " answers, "
      << distinct.size() << " distinct\n";
  return violations.empty() ? StagegenCommand::OK : StagegenCommand::FAILED;
}

/// The stages of the day in a folder: each keeps the rules of the catalogue stage whose plan
/// it follows, and no answer comes back within the days it must stay away.
std::vector<Violation> CheckDays(const LoadedDays& days, const WordBank* bank) {
  std::vector<Violation> violations;
  for (std::size_t i = 0; i < days.dates.size(); ++i) {
    if (!days.stages[i]) continue;
    const std::string date = days.dates[i].ToString();
    for (auto& v : StageValidator::CheckStage(DailyStage::PlanIndexOf(days.dates[i]), *days.stages[i], bank))
      violations.push_back({static_cast<int>(i), v.rule, date + ": " + v.detail});
    for (std::size_t j = 0; j < i; ++j) {
      int apart = days.dates[i].DayNumber() - days.dates[j].DayNumber();
      if (!days.stages[j] || apart < -DailyStage::DAYS_APART || apart > DailyStage::DAYS_APART) continue;
      for (const auto& word : days.stages[i]->words)
        for (const auto& other : days.stages[j]->words)
          if (word.answer == other.answer)
            violations.push_back({static_cast<int>(i), "answers of the days before",
                                  date + " asks " + word.answer + " again, asked on " + days.dates[j].ToString()});
    }
  }
  return violations;
}

/// The word bank a folder of days is checked with: --words, the bank beside the folder, or
/// the one of the source tree the tool runs in.
std::optional<WordBank> BankForDays(const std::filesystem::path& folder, std::map<std::string, std::string>& options,
                                    std::vector<Violation>& violations, std::ostream& err) {
  if (!options.count("--words") && !std::filesystem::is_directory(folder / "words") &&
      std::filesystem::is_directory("content/words"))
    options["--words"] = "content/words";
  return BankFor(folder, options, violations, err);
}

// Prints the violations found in `folder`, worst first, and what the check comes to: failed, or
// `checked` (what was read) with no violations.
int Report(std::vector<Violation>& violations, const std::string& checked, const std::filesystem::path& folder,
           std::ostream& out, std::ostream& err) {
  SortForPrinting(violations);
  for (const auto& v : violations) out << Describe(v) << "\n";
  if (!violations.empty()) {
    err << "stagegen: " << violations.size() << " violations in " << folder.string() << "\n";
    return StagegenCommand::FAILED;
  }
  out << checked << ", no violations\n";
  return StagegenCommand::OK;
}

int ValidateDays(const std::filesystem::path& folder, std::map<std::string, std::string>& options, std::ostream& out,
                 std::ostream& err) {
  LoadedDays days = DailyFolder::Load(folder);
  std::vector<Violation> violations = days.problems;
  auto bank = BankForDays(folder, options, violations, err);
  auto found = CheckDays(days, bank ? &*bank : nullptr);
  violations.insert(violations.end(), found.begin(), found.end());
  return Report(violations, std::to_string(days.dates.size()) + " stages of the day in " + folder.string(), folder,
                out, err);
}

int Daily(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;
  if (!ParseOptions(args, 1, {"--out", "--words"}, positional, options, err)) return Usage(err, "");
  if (positional.size() != 1) return Usage(err, "daily needs one date, YYYY-MM-DD");
  std::string problem;
  auto date = CalendarDate::Parse(positional[0], &problem);
  if (!date) return Usage(err, "daily: " + problem);
  if (!options.count("--out")) return Usage(err, "daily needs --out DIR");
  std::filesystem::path words = options.count("--words") ? options["--words"] : "content/words";
  WordBank bank = WordBank::Load(words);
  for (const auto& note : bank.Notes()) out << "note: " << note << "\n";
  if (bank.Entries().empty()) {
    err << "stagegen: no usable entries in " << words.string() << "\n";
    return StagegenCommand::FAILED;
  }
  DailyStage maker(bank);
  auto stage = maker.Make(*date);
  if (!stage) {
    err << "stagegen: the word bank makes no stage for " << date->ToString() << "; nothing written\n";
    return StagegenCommand::FAILED;
  }
  StageTexts texts{StageDocuments::WriteMap(*stage), StageDocuments::WritePieces(*stage)};
  std::string error;
  if (!DailyFolder::Write(options["--out"], *date, texts, error)) {
    err << "stagegen: " << error << "\n";
    return StagegenCommand::FAILED;
  }
  out << "wrote " << DailyFolder::NameOf(*date) << " to " << options["--out"] << ": " << stage->words.size()
      << " words, " << stage->blocks.size() << " blocks, by the rules of stage " << DailyStage::PlanIndexOf(*date)
      << "\n";
  return StagegenCommand::OK;
}

int Validate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;
  if (!ParseOptions(args, 1, {"--stages", "--min-answers", "--figures", "--words"}, positional, options, err))
    return Usage(err, "");
  if (positional.size() != 1) return Usage(err, "validate needs one catalogue folder");
  CatalogueTargets targets;
  if (options.count("--figures")) {
    if (options["--figures"] != "on" && options["--figures"] != "off")
      return Usage(err, "--figures takes on or off, not " + options["--figures"]);
    targets.figures = options["--figures"] == "on";
  }
  for (auto [name, target] :
       {std::pair{"--stages", &targets.stageCount}, std::pair{"--min-answers", &targets.minDistinctAnswers}}) {
    if (!options.count(name)) continue;
    auto value = ParseNumber<int>(options[name]);
    if (!value || *value < 0) return Usage(err, std::string(name) + " needs a number of 0 or more");
    *target = *value;
  }
  if (DailyFolder::Holds(positional[0])) return ValidateDays(positional[0], options, out, err);
  auto folder = CatalogueFolder::Resolve(positional[0]);
  LoadedCatalogue catalogue = CatalogueFolder::Load(folder);
  std::vector<Violation> violations = catalogue.problems;
  auto bank = BankFor(positional[0], options, violations, err);
  if (!catalogue.names.empty()) {
    auto found = CheckAll(catalogue.stages, targets, bank ? &*bank : nullptr);
    violations.insert(violations.end(), found.begin(), found.end());
  }
  return Report(violations, std::to_string(catalogue.names.size()) + " stages in " + folder.string(), folder, out, err);
}

int Preview(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;
  if (!ParseOptions(args, 1, {"--dir"}, positional, options, err)) return Usage(err, "");
  if (positional.size() != 1) return Usage(err, "preview needs one stage number");
  auto index = ParseNumber<int>(positional[0]);
  if (!index || *index < 0) return Usage(err, "preview needs a stage number, not " + positional[0]);
  auto folder = CatalogueFolder::Resolve(options.count("--dir") ? options["--dir"] : "content/stages");
  LoadedCatalogue catalogue = CatalogueFolder::Load(folder);
  if (*index >= static_cast<int>(catalogue.names.size())) {
    err << "stagegen: " << folder.string() << " has " << catalogue.names.size() << " stages, no stage " << *index
        << "\n";
    return StagegenCommand::FAILED;
  }
  if (!catalogue.stages[*index]) {
    for (const auto& p : catalogue.problems)
      if (p.stage == *index) err << "stagegen: " << Describe(p) << "\n";
    return StagegenCommand::FAILED;
  }
  out << StagePreview::Draw(*index, *catalogue.stages[*index]);
  return StagegenCommand::OK;
}

int Stats(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;
  if (!ParseOptions(args, 1, {"--words"}, positional, options, err)) return Usage(err, "");
  if (positional.size() > 1) return Usage(err, "stats takes at most one folder");
  std::filesystem::path content = positional.empty() ? "content" : positional[0];
  auto folder = CatalogueFolder::Resolve(content);
  LoadedCatalogue catalogue = CatalogueFolder::Load(folder);
  std::vector<Violation> bankProblems;
  auto bank = BankFor(content, options, bankProblems, err);
  for (const auto& p : catalogue.problems) err << "stagegen: " << Describe(p) << "\n";
  for (const auto& p : bankProblems) err << "stagegen: " << Describe(p) << "\n";
  out << CatalogueStats::Report(catalogue, bank ? &*bank : nullptr);
  return catalogue.problems.empty() ? StagegenCommand::OK : StagegenCommand::FAILED;
}

}  // namespace

int StagegenCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return Usage(err, "");
  const std::string& command = args[0];
  if (command == "generate") return Generate(args, out, err);
  if (command == "validate") return Validate(args, out, err);
  if (command == "preview") return Preview(args, out, err);
  if (command == "stats") return Stats(args, out, err);
  if (command == "daily") return Daily(args, out, err);
  if (command == "--help" || command == "help") {
    out << USAGE;
    return OK;
  }
  return Usage(err, "unknown command " + command);
}

}  // namespace wb
