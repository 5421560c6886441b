#include "stagegen/StageGenerator.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "stagegen/BlockCutter.h"
#include "stagegen/GridFigures.h"

namespace wb {
namespace {

constexpr int LAYOUT_ATTEMPTS = 100;  // and as many again with an easier aim
constexpr int LAYOUTS_TO_COMPARE = 10;  // the best of these many finished stages is kept
constexpr int ATTEMPTS_TO_IMPROVE = 50;  // attempts after the first finished one
constexpr int CUTS_PER_LAYOUT = 12;
constexpr int LAST_CURVE_STAGE = StageGenerator::DEFAULT_COUNT - 1;
constexpr double VARIETY_BONUS = 4.0;
constexpr double TIER_STEP = 0.03;  // each page aims at least this much above the one before
constexpr double FIRST_PAGE_TIER = 1.05;
constexpr double PAGE_TIER_STEP = 0.07;
constexpr double TIER_CATCH_UP = 1.0;
constexpr int THIRD_TIER_FROM = 48;

std::uint64_t MixSeed(std::uint64_t seed, std::uint64_t index) {
  // splitmix64 of the pair, so neighbouring stages get unrelated draws.
  std::uint64_t z = seed * 0x9E3779B97F4A7C15ull + index + 1;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

double Lerp(double a, double b, double t) { return a + (b - a) * std::clamp(t, 0.0, 1.0); }

// The tutorial stage stays as players know it: its pages walk through these blocks. The
// words are laid in this order so that each crosses one already there.
struct PinnedWord {
  const char* answer;
  int x, y;
  bool vertical;
};
constexpr PinnedWord TUTORIAL_WORDS[] = {
    {"보조개", 2, 2, false}, {"육개장", 4, 1, true}, {"장난감", 4, 3, false}, {"감자탕", 6, 3, true}};
const std::vector<std::vector<std::pair<int, int>>> TUTORIAL_BLOCKS = {{{2, 2}}, {{6, 5}}, {{4, 2}, {4, 3}, {5, 3}}};

}  // namespace

StageGenerator::StageGenerator(const WordBank& bank, std::uint64_t seed)
    : bank(bank), index(bank), answers(index), seed(seed), uses(bank.Entries().size(), 0) {}

int StageGenerator::MinimumCells(int stage) {
  if (stage < ContentTargets::DENSE_FROM) return PlanFor(stage).layout.minCells;
  return static_cast<int>(std::ceil(ContentTargets::MIN_CELL_SHARE * WordGrid::CELLS));
}

StagePlan StageGenerator::PlanFor(int stage) {
  StagePlan plan;
  LayoutGoal& goal = plan.layout;
  if (stage == 0) {
    // The tutorial: a small cross of short words, nearly half of it given.
    goal.minCells = 9, goal.maxCells = 10, goal.maxSyllables = 3, goal.firstWordSyllables = 3, goal.maxTier = 1;
    plan.blocks = 3, plan.givenShare = 0.45, plan.maxGivenShare = 0.67;
    return plan;
  }
  double t = static_cast<double>(stage) / LAST_CURVE_STAGE;
  // The board fills from a small figure to a crossword of nearly half the cells, and keeps
  // filling a little after that.
  constexpr int DENSE = ContentTargets::DENSE_FROM;
  double cells = stage < DENSE ? Lerp(11, 42, (stage - 1.0) / (DENSE - 1))
                               : Lerp(42, 44, (stage - DENSE) / static_cast<double>(LAST_CURVE_STAGE - DENSE));
  goal.minCells = static_cast<int>(std::lround(cells));
  goal.maxCells = goal.minCells + 6;
  goal.minLoops = stage < ContentTargets::PAGE_SIZE ? 0 : stage < ContentTargets::LOOPS_FROM ? 1 : ContentTargets::MIN_LOOPS;
  goal.maxSyllables = stage < ContentTargets::PAGE_SIZE ? 4 : 5;
  goal.firstWordSyllables = goal.minCells < 16 ? 3 : 4;
  // A step up the tiers on every page of the stage list.
  goal.meanTier = FIRST_PAGE_TIER + PAGE_TIER_STEP * (stage / ContentTargets::PAGE_SIZE);
  // The bank holds few answers of the upper tiers: they are kept for the later pages.
  goal.maxTier = stage < THIRD_TIER_FROM                  ? 2
                 : stage < ContentTargets::TOP_TIER_FROM ? ContentTargets::TOP_TIER - 1
                                                         : ContentTargets::TOP_TIER;
  goal.maxUses = MAX_STAGES_PER_ANSWER;
  plan.blocks = 3 + static_cast<int>(std::lround(13 * t));
  plan.givenShare = 0.42 - 0.32 * t;
  plan.maxGivenShare = t < 0.5 ? 0.5 : 0.34;
  return plan;
}

void StageGenerator::CountUses(int stageIndex, const std::vector<int>& entries) {
  auto& page = pageTiers[stageIndex / ContentTargets::PAGE_SIZE];
  for (int entry : entries) {
    ++uses[static_cast<std::size_t>(entry)];
    (index[entry].plainClue ? plainClues : otherClues) += 1;
    if (stageIndex > 0) page.first += index[entry].tier, page.second += 1;
  }
}

double StageGenerator::TierAim(int stageIndex, double curve) const {
  // Each page of the stage list must come out harder than the one before and easier than
  // the one after, whatever the bank holds: the page keeps a step from the pages already
  // made on either side, and each stage makes up for what its page so far missed.
  int pageIndex = stageIndex / ContentTargets::PAGE_SIZE;
  auto meanOf = [&](int page) -> std::optional<double> {
    auto it = pageTiers.find(page);
    if (it == pageTiers.end() || it->second.second == 0) return std::nullopt;
    return it->second.first / it->second.second;
  };
  double aim = curve;
  if (auto after = meanOf(pageIndex + 1)) aim = std::min(aim, *after - TIER_STEP);
  if (auto before = meanOf(pageIndex - 1)) aim = std::max(aim, *before + TIER_STEP);
  if (auto page = meanOf(pageIndex)) aim += TIER_CATCH_UP * (aim - *page);
  return std::clamp(aim, 1.0, static_cast<double>(ContentTargets::TOP_TIER));
}

std::optional<Stage> StageGenerator::Cut(const CrosswordLayout& layout, const StagePlan& plan,
                                         StageRandom& random) const {
  auto words = layout.ToMapData(bank.Entries());
  int cells = layout.CellCount();
  CutGoal goal{plan.blocks, static_cast<int>(std::lround(plan.givenShare * cells)), plan.maxGivenShare};
  goal.givens = std::min(goal.givens, cells - plan.blocks);
  for (int cut = 0; cut < CUTS_PER_LAYOUT; ++cut)
    if (auto blocks = BlockCutter::Cut(words, goal, random)) return Stage{std::move(words), std::move(*blocks)};
  return std::nullopt;
}

double StageGenerator::Quality(const CrosswordLayout& layout) const {
  // Crossings through the middle of words and closed loops make a crossword; answers used in
  // an earlier stage are better kept for later.
  GridFigures figures = GridFigures::Of(layout.ToMapData(bank.Entries()));
  int reused = 0;
  for (const auto& word : layout.Words()) reused += uses[static_cast<std::size_t>(word.entry)] > 0 ? 1 : 0;
  return 10.0 * figures.insideBoth - 1.0 * figures.insideOne - 8.0 * figures.startsOfBoth -
         1.0 * figures.endsOfBoth + 2.0 * figures.Loops() + 0.3 * figures.wordCells - 2.0 * reused;
}

std::optional<Stage> StageGenerator::Tutorial() {
  CrosswordLayout layout(index);
  std::vector<int> entries;
  for (const auto& pinned : TUTORIAL_WORDS) {
    const WordEntry* entry = bank.Find(pinned.answer);
    if (!entry) return std::nullopt;
    int e = static_cast<int>(entry - bank.Entries().data());
    if (!layout.Fits(e, pinned.x, pinned.y, pinned.vertical)) return std::nullopt;
    layout.Place(e, pinned.x, pinned.y, pinned.vertical);
    entries.push_back(e);
  }
  Stage stage{layout.ToMapData(bank.Entries()), {}};
  WordGrid grid(stage.words);
  for (const auto& cells : TUTORIAL_BLOCKS) {
    std::vector<std::shared_ptr<CellData>> cellDatas;
    for (auto [x, y] : cells) cellDatas.push_back(std::make_shared<CellData>(x, y, grid.Letter(x, y)));
    stage.blocks.emplace_back(std::move(cellDatas));
  }
  CountUses(0, entries);
  return stage;
}

std::optional<Stage> StageGenerator::Generate(int stageIndex) {
  if (stageIndex == 0)
    if (auto tutorial = Tutorial()) return tutorial;
  StagePlan plan = PlanFor(stageIndex);
  int used = plainClues + otherClues;
  // Clues that are not plain definitions are preferred while the catalogue has too few.
  plan.layout.varietyBonus = used == 0 || otherClues < VARIETY_SHARE * used ? VARIETY_BONUS : VARIETY_BONUS / 3;
  plan.layout.meanTier = TierAim(stageIndex, plan.layout.meanTier);
  StageRandom random(MixSeed(seed, static_cast<std::uint64_t>(stageIndex)));
  std::optional<Stage> best;
  std::vector<int> bestEntries;
  double bestQuality = 0;
  int finished = 0, firstFinished = 0;
  for (int attempt = 0; attempt < 2 * LAYOUT_ATTEMPTS && finished < LAYOUTS_TO_COMPARE; ++attempt) {
    // Once one layout is finished, only a few more attempts look for a better one: the
    // hard stages late in the catalogue would otherwise take most of the time.
    if (finished > 0 && attempt - firstFinished > ATTEMPTS_TO_IMPROVE) break;
    if (attempt == LAYOUT_ATTEMPTS) {
      if (finished > 0) break;
      // Late in the catalogue the bank runs thin: the stage may then take any tier for its
      // loops and stop at the fewest cells its rules allow.
      plan.layout.tierStrict = false;
      plan.layout.minCells = std::min(plan.layout.minCells, MinimumCells(stageIndex));
    }
    LayoutSearch search(index, uses, plan.layout, random, answers);
    if (!search.Run()) continue;
    double quality = Quality(search.Layout());
    if (best && quality <= bestQuality) {
      ++finished;
      continue;
    }
    auto stage = Cut(search.Layout(), plan, random);
    if (!stage) continue;
    if (finished++ == 0) firstFinished = attempt;
    best = std::move(stage);
    bestQuality = quality;
    bestEntries.clear();
    for (const auto& word : search.Layout().Words()) bestEntries.push_back(word.entry);
  }
  CountUses(stageIndex, bestEntries);
  return best;
}

std::optional<std::vector<Stage>> StageGenerator::GenerateCatalogue(int count, std::string& error) {
  std::vector<Stage> stages;
  for (int i = 0; i < count; ++i) {
    auto stage = Generate(i);
    if (!stage) {
      error = "stage " + std::to_string(i) + ": no layout found for its plan";
      return std::nullopt;
    }
    stages.push_back(std::move(*stage));
  }
  return stages;
}

}  // namespace wb
