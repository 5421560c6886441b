#include "stagegen/CatalogueStats.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "stagegen/ContentTargets.h"
#include "stagegen/GridFigures.h"
#include "stagegen/StagePreview.h"
#include "stagegen/WordBank.h"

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
    if (const WordEntry* entry = bank.Find(word.answer)) sum += entry->tier, ++count;
  return count ? sum / count : 0;
}

}  // namespace

std::string CatalogueStats::Report(const LoadedCatalogue& catalogue, const WordBank* bank) {
  std::string out;
  GridFigures all;
  int stages = 0, sparseDense = 0, loopless = 0;
  double cellShareSum = 0, leastDenseShare = 1;
  int leastLoops = 1 << 20;
  int firstTopTier = -1;
  std::map<int, std::pair<double, int>> tierByPage;
  std::map<ClueKind, int> kinds;
  int clues = 0;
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
    out += StagePreview::Summary(i, stage) + "; " + Format("%.1f %% of the cells, ", 100 * figures.CellShare()) +
           std::to_string(figures.Loops()) + " loops, crossings " + std::to_string(figures.insideBoth) + " inside both, " +
           std::to_string(figures.insideOne) + " inside one, " + std::to_string(figures.endsOfBoth) +
           " at ends of both (" + std::to_string(figures.startsOfBoth) + " both starting)";
    if (bank) {
      out += Format("; mean tier %.2f", MeanTier(stage, *bank));
      for (const auto& word : stage.words) {
        const WordEntry* entry = bank->Find(word.answer);
        if (!entry) continue;
        ++clues;
        ++kinds[entry->kind];
        auto& page = tierByPage[i / ContentTargets::PAGE_SIZE];
        page.first += entry->tier, page.second += 1;
        if (entry->tier >= ContentTargets::TOP_TIER && firstTopTier < 0) firstTopTier = i;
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
  out += "\n  crossings: " + Share(all.insideBoth, all.crossings) + " inside both words (aim " +
         Format("%.0f %%, held to at least %.0f %%", 100 * ContentTargets::AIM_INSIDE_CROSSINGS,
                100 * ContentTargets::MIN_INSIDE_CROSSINGS) +
         "), " + Share(all.insideOne, all.crossings) +
         " inside one, " + Share(all.endsOfBoth, all.crossings) + " at ends of both, " +
         Share(all.startsOfBoth, all.crossings) + " two words starting in one cell (target at most " +
         Format("%.0f %%", 100 * ContentTargets::MAX_START_CROSSINGS) + ")\n";
  if (!bank) return out;
  int varied = clues - kinds[ClueKind::Definition];
  out += "  clues: " + Share(varied, clues) + " not plain definitions (target at least " +
         Format("%.0f %%", 100 * ContentTargets::MIN_VARIETY) + "):";
  for (auto kind : {ClueKind::Blank, ClueKind::Opposite, ClueKind::ShortForm, ClueKind::DoubleMeaning})
    out += " " + std::string(ClueKindName(kind)) + " " + std::to_string(kinds[kind]);
  out += "\n  mean tier per page of " + std::to_string(ContentTargets::PAGE_SIZE) + ":";
  for (const auto& [page, tiers] : tierByPage) out += Format(" %.2f", tiers.first / tiers.second);
  out += firstTopTier < 0 ? std::string("; no answer of tier 4")
                          : "; first answer of tier 4 in stage " + std::to_string(firstTopTier) + " (allowed from " +
                                std::to_string(ContentTargets::TOP_TIER_FROM) + ")";
  out += "\n";
  return out;
}

}  // namespace wb
