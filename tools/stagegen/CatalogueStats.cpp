#include "stagegen/CatalogueStats.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <set>

#include "stagegen/StagePreview.h"
#include "wordgen/ContentTargets.h"
#include "wordgen/GridFigures.h"
#include "wordgen/StageValidator.h"
#include "wordgen/WordBank.h"

namespace wb {
namespace {

std::string Format(const char* format, double a, double b = 0, double c = 0) {
  char text[160];
  std::snprintf(text, sizeof text, format, a, b, c);
  return text;
}

std::string Share(int part, int whole) { return Format("%.1f %%", whole ? 100.0 * part / whole : 0.0); }

/// The mean tier of the stage's answers that are in the bank; 0 when none is.
double MeanTier(const Stage& stage, const WordBank& bank) {
  double sum = 0;
  int count = 0;
  for (const auto& word : stage.words)
    if (const WordEntry* entry = bank.FindListing(word.answer, word.ask)) sum += entry->tier, ++count;
  return count ? sum / count : 0;
}

}  // namespace

std::string CatalogueStats::Report(const LoadedCatalogue& catalogue, const WordBank* bank) {
  std::string out;
  GridFigures all;
  int stages = 0, sparseDense = 0, loopless = 0;
  double cellShareSum = 0, leastDenseShare = 1;
  int leastLoops = 1 << 20;
  double leastShared = 1;
  int sparseShared = 0, longAnswers = 0, longOnce = 0, longRuns = 0, repeatedClues = 0, leastGap = 1 << 20;
  std::map<std::string, int> brokenByRule;
  std::map<std::string, std::vector<int>> usesOf;
  std::set<std::pair<std::string, std::string>> usedClues;
  int firstTopTier = -1;
  std::map<int, std::pair<double, int>> tierByPage;
  std::map<ClueKind, int> kinds;
  int clues = 0;
  int lastIndex = static_cast<int>(catalogue.stages.size()) - 1;
  std::array<std::pair<int, int>, 2> harder{};  // earlier and later half: clues, of them harder
  int lateAnswers = 0, lateTierOne = 0;
  double lateTiers = 0;
  for (int i = 0; i < static_cast<int>(catalogue.stages.size()); ++i) {
    if (!catalogue.stages[i]) continue;
    const Stage& stage = *catalogue.stages[i];
    GridFigures figures = GridFigures::Of(stage.words);
    all += figures;
    ++stages;
    cellShareSum += figures.CellShare();
    loopless += figures.Loops() == 0 ? 1 : 0;
    if (i >= ContentTargets::DENSE_FROM) {
      leastDenseShare = std::min(leastDenseShare, figures.CellShare());
      sparseDense += figures.CellShare() < ContentTargets::MIN_CELL_SHARE ? 1 : 0;
    }
    if (i >= ContentTargets::LOOPS_FROM) leastLoops = std::min(leastLoops, figures.Loops());
    if (i >= ContentTargets::SHARED_FROM) {
      leastShared = std::min(leastShared, figures.SharedShare());
      sparseShared += figures.SharedShare() < ContentTargets::MIN_SHARED_CELLS ? 1 : 0;
    }
    auto crossed = GridFigures::CrossedLetters(stage.words);
    for (const auto& letters : crossed) {
      int crossings = static_cast<int>(std::count(letters.begin(), letters.end(), true));
      if (i >= ContentTargets::LONG_CROSSED_FROM && static_cast<int>(letters.size()) >= ContentTargets::LONG_ANSWER) {
        ++longAnswers;
        longOnce += crossings < ContentTargets::MIN_LONG_CROSSINGS ? 1 : 0;
      }
      if (i >= ContentTargets::RUNS_FROM)
        longRuns += GridFigures::LongestUncrossedRun(letters) > ContentTargets::MAX_UNCROSSED_RUN ? 1 : 0;
    }
    for (const auto& v : StageValidator::CheckStage(i, stage, bank)) ++brokenByRule[v.rule];
    for (const auto& word : stage.words) {
      auto& list = usesOf[word.answer];
      if (!list.empty()) leastGap = std::min(leastGap, i - list.back());
      list.push_back(i);
      repeatedClues += !usedClues.insert({word.answer, word.ask}).second ? 1 : 0;
    }
    out += StagePreview::Summary(i, stage) + "; " + Format("%.1f %% of the cells, ", 100 * figures.CellShare()) +
           std::to_string(figures.Loops()) + " loops, crossings " + std::to_string(figures.insideBoth) +
           " inside both, " + std::to_string(figures.insideOne) + " inside one, " + std::to_string(figures.endsOfBoth) +
           " at ends of both (" + std::to_string(figures.startsOfBoth) + " both starting)";
    if (bank) {
      out += Format("; mean tier %.2f", MeanTier(stage, *bank));
      for (const auto& word : stage.words) {
        const WordEntry* entry = bank->FindListing(word.answer, word.ask);
        if (!entry) continue;
        ++clues;
        ++kinds[entry->kind];
        auto& page = tierByPage[i / ContentTargets::PAGE_SIZE];
        page.first += entry->tier, page.second += 1;
        if (entry->tier >= ContentTargets::TOP_TIER && firstTopTier < 0) firstTopTier = i;
        auto& half = harder[2 * i > lastIndex ? 1 : 0];
        half.first += 1;
        half.second += entry->kind == ClueKind::Blank || entry->kind == ClueKind::DoubleMeaning ? 1 : 0;
        if (i >= ContentTargets::LateFrom(lastIndex + 1))
          lateAnswers += 1, lateTiers += entry->tier, lateTierOne += entry->tier == 1 ? 1 : 0;
      }
    }
    out += "\n";
  }
  if (stages == 0) return out;

  out += "\ncatalogue: " + std::to_string(stages) + " stages, " + std::to_string(all.words) + " words, " +
         std::to_string(all.crossings) + " crossings\n";
  out += Format("  cells holding letters: %.1f %% on average", 100 * cellShareSum / stages);
  if (leastDenseShare < 1)
    out += Format("; from stage %.0f on at least %.1f %% (target %.0f %%)", ContentTargets::DENSE_FROM,
                  100 * leastDenseShare, 100 * ContentTargets::MIN_CELL_SHARE) +
           ", " + std::to_string(sparseDense) + " below";
  out += "\n  loops: " + std::to_string(loopless) + " stages without one";
  if (leastLoops < (1 << 20))
    out += "; from stage " + std::to_string(ContentTargets::LOOPS_FROM) + " on at least " + std::to_string(leastLoops) +
           " (target " + std::to_string(ContentTargets::MIN_LOOPS) + ")";
  if (sparseShared || leastShared < 1)
    out += "\n  letter cells in two words: from stage " + std::to_string(ContentTargets::SHARED_FROM) +
           " on at least " +
           Format("%.1f %% (target %.0f %%), ", 100 * leastShared, 100 * ContentTargets::MIN_SHARED_CELLS) +
           std::to_string(sparseShared) + " stages below";
  out += "\n  answers of " + std::to_string(ContentTargets::LONG_ANSWER) + " or more syllables crossed fewer than " +
         std::to_string(ContentTargets::MIN_LONG_CROSSINGS) + " times, from stage " +
         std::to_string(ContentTargets::LONG_CROSSED_FROM) + " on: " + std::to_string(longOnce) + " of " +
         std::to_string(longAnswers) + " (target 0)";
  out += "\n  words with more than " + std::to_string(ContentTargets::MAX_UNCROSSED_RUN) +
         " uncrossed letters in a row, from stage " + std::to_string(ContentTargets::RUNS_FROM) +
         " on: " + std::to_string(longRuns) + " (target 0)";
  out += "\n  crossings: " + Share(all.insideBoth, all.crossings) + " inside both words (floor " +
         Format("%.0f %%", 100 * ContentTargets::MIN_INSIDE_CROSSINGS) + "), " + Share(all.insideOne, all.crossings) +
         " inside one, " + Share(all.endsOfBoth, all.crossings) + " at ends of both, " +
         Share(all.startsOfBoth, all.crossings) + " two words starting in one cell (target at most " +
         Format("%.0f %%", 100 * ContentTargets::MAX_START_CROSSINGS) + ")\n";
  int usedTwice = 0, usedMore = 0;
  for (const auto& [answer, list] : usesOf) usedTwice += list.size() == 2 ? 1 : 0, usedMore += list.size() > 2 ? 1 : 0;
  out += "  answers: " + std::to_string(all.words) + " slots, " + std::to_string(usesOf.size()) + " distinct, " +
         std::to_string(usedTwice) + " used twice, " + std::to_string(usedMore) + " more often (target 0); " +
         (leastGap < (1 << 20) ? "two uses at least " + std::to_string(leastGap) + " stages apart"
                               : std::string("none used twice")) +
         " (target " + std::to_string(ContentTargets::MIN_REUSE_GAP) +
         "); clues asked again: " + std::to_string(repeatedClues) + " (target 0)\n";
  out += "  stages breaking a stage rule (target 0 each):";
  for (const char* rule :
       {"shared syllable", "theme cluster", "clue gives away", "same ending", "shared piece", "kept apart", "tier"})
    out += std::string(" ") + rule + " " + std::to_string(brokenByRule[rule]) + ",";
  out.back() = '\n';
  if (!bank) return out;
  int varied = clues - kinds[ClueKind::Definition];
  out += "  clues: " + Share(varied, clues) + " not plain definitions (target at least " +
         Format("%.0f %%", 100 * ContentTargets::MIN_VARIETY) + "):";
  for (auto kind : {ClueKind::Blank, ClueKind::Opposite, ClueKind::ShortForm, ClueKind::DoubleMeaning})
    out += " " + std::string(ClueKindName(kind)) + " " + std::to_string(kinds[kind]);
  auto shareOf = [](const std::pair<int, int>& half) { return half.first ? 100.0 * half.second / half.first : 0.0; };
  out += Format(
      "\n  double meanings and sayings: %.1f %% of the earlier half's clues, %.1f %% of the later half's "
      "(target: more later)",
      shareOf(harder[0]), shareOf(harder[1]));
  out += "\n  mean tier per page of " + std::to_string(ContentTargets::PAGE_SIZE) + " (target: rising):";
  for (const auto& [page, tiers] : tierByPage) out += Format(" %.2f", tiers.first / tiers.second);
  if (lateAnswers > 0)
    out += Format("\n  last third, from stage %.0f: %.1f %% tier 1 (target at most %.0f %%), ",
                  ContentTargets::LateFrom(lastIndex + 1), 100.0 * lateTierOne / lateAnswers,
                  100 * ContentTargets::MAX_LATE_TIER_ONE) +
           Format("mean tier %.2f (target at least %.2f)", lateTiers / lateAnswers, ContentTargets::MIN_LATE_TIER);
  out += firstTopTier < 0 ? std::string("\n  no answer of tier 4")
                          : "\n  first answer of tier 4 in stage " + std::to_string(firstTopTier) + " (allowed from " +
                                std::to_string(ContentTargets::TOP_TIER_FROM) + ")";
  out += "\n";
  return out;
}

}  // namespace wb
