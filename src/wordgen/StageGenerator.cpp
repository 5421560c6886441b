#include "wordgen/StageGenerator.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "wordgen/BlockCutter.h"
#include "wordgen/GridFigures.h"

namespace wb {
namespace {

constexpr int LAYOUT_ATTEMPTS = 300;  // and then, with an easier aim, up to:
// Late in the catalogue the bank's answers that close loops easily are used up, and a stage
// may need thousands of tries; each is short.
constexpr int MAX_LAYOUT_ATTEMPTS = 6000;
constexpr int LAYOUTS_TO_COMPARE = 40;    // the best of these many finished stages is kept
constexpr int ATTEMPTS_TO_IMPROVE = 200;  // attempts after the first finished one
constexpr int CUTS_PER_LAYOUT = 12;
// The board and the blocks grow over the first stages; after them the words grow harder.
constexpr int LAST_CURVE_STAGE = 159;
// Clues that are not plain definitions, and on top the double meanings and sayings, against
// the tiers' pull (see LayoutSearch's TIER_MISS).
constexpr double VARIETY_BONUS = 12.0;
constexpr double HARDER_BONUS = 16.0;
constexpr double TIER_STEP = 0.01;  // each page aims at least this much above the one before
constexpr double FIRST_PAGE_TIER = 1.05;
constexpr double LAST_PAGE_TIER = 2.6;
constexpr double LATE_TIER_ONE_COST = 10.0;  // an answer of tier 1 in the last stage
// What a stage's layout costs the bank, per syllable past two of each answer: the long
// answers are what loops and crossings through the middle are made of, and few.
constexpr double LONG_ANSWER_COST = 5.0;
// A crossing inside both words, as the finished layouts of a stage are compared: the share of
// them is a figure of the whole catalogue, which the dense late stages, short of answers
// crossed through the middle, pull down.
constexpr double QUALITY_INSIDE = 60.0;
// How much a stage makes up for what its page so far holds away from its aim, and the most it
// moves the aim: the pages ration the upper tiers by holding to their aims from above too.
constexpr double TIER_CATCH_UP = 8.0;
constexpr double TIER_SWING = 1.0;
constexpr int PAGE_RETRIES = 8;
// A page is made again unless it comes out this much above the one before, so that the rise
// shows in the figures as they are printed, to two places.
constexpr double PAGE_RISE = 0.01;
constexpr double PAGE_RETRY_STEP = 0.02;  // the page's aim rises this much each time it is made again
constexpr int THIRD_TIER_FROM = 48;
constexpr std::uint64_t PAGE_DRAWS = 1u << 20;  // past any stage number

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

StageGenerator::StageGenerator(const WordBank& bank, std::uint64_t seed, int count)
    : bank(bank),
      index(bank),
      answers(index),
      seed(seed),
      count(count),
      stageOfUse(bank.Entries().size(), -1),
      taken(bank.Entries().size(), 0),
      wanted(bank.Entries().size(), 0) {}

void StageGenerator::MarkTaken(int stageIndex) {
  for (int e = 0; e < index.Size(); ++e) {
    const WordIndex::Word& word = index[e];
    bool isTaken = stageOfUse[static_cast<std::size_t>(e)] >= 0;
    if (!isTaken && word.listing > 0) {
      // A second clue comes only once the first was asked, and far enough back.
      int first = stageOfUse[static_cast<std::size_t>(word.sibling)];
      isTaken = first < 0 || stageIndex - first < ContentTargets::MIN_REUSE_GAP;
    }
    taken[static_cast<std::size_t>(e)] = isTaken ? 1 : 0;
  }
}

std::vector<std::string> StageGenerator::WantedSecondClues() const {
  // Long answers whose middles others can cross close the loops and hold the crossings
  // inside both words that the late stages run short of: their want counts for more.
  std::vector<std::pair<double, int>> byWant;  // want, entry
  for (int e = 0; e < index.Size(); ++e)
    if (index[e].sibling < 0 && stageOfUse[static_cast<std::size_t>(e)] >= 0 && wanted[static_cast<std::size_t>(e)] > 0)
      byWant.push_back({wanted[static_cast<std::size_t>(e)] * (1 + index[e].middleReach), e});
  std::stable_sort(byWant.begin(), byWant.end(), [](auto& a, auto& b) { return a.first > b.first; });
  std::vector<std::string> answers;
  answers.reserve(byWant.size());
  for (auto [want, e] : byWant) answers.push_back(bank.Entries()[static_cast<std::size_t>(e)].answer);
  return answers;
}

int StageGenerator::MinimumCells(int stage) {
  if (stage < ContentTargets::DENSE_FROM) return PlanFor(stage, ContentTargets::STAGE_COUNT).layout.minCells;
  return static_cast<int>(std::ceil(ContentTargets::MIN_CELL_SHARE * WordGrid::CELLS));
}

StagePlan StageGenerator::PlanFor(int stage, int count) {
  StagePlan plan;
  LayoutGoal& goal = plan.layout;
  if (stage == 0) {
    // The tutorial: a small cross of short words, nearly half of it given.
    goal.minCells = 9, goal.maxCells = 10, goal.maxSyllables = 3, goal.firstWordSyllables = 3, goal.maxTier = 1;
    plan.blocks = 3, plan.givenShare = 0.45, plan.maxGivenShare = 0.67;
    return plan;
  }
  double t = std::min(1.0, static_cast<double>(stage) / LAST_CURVE_STAGE);
  // The board fills from a small figure to a crossword of nearly half the cells by the dense
  // stages, slowly over the first four pages, where the answers crossed must last longest,
  // then faster.
  constexpr int DENSE = ContentTargets::DENSE_FROM, KNEE = ContentTargets::SHARED_FROM;
  constexpr double KNEE_CELLS = 26, DENSE_CELLS = 41;
  double cells = stage <= KNEE   ? Lerp(11, KNEE_CELLS, (stage - 1.0) / (KNEE - 1))
                 : stage < DENSE ? Lerp(KNEE_CELLS, DENSE_CELLS, (stage - KNEE) / static_cast<double>(DENSE - KNEE))
                                 : DENSE_CELLS;
  goal.minCells = static_cast<int>(std::lround(cells));
  goal.maxCells = goal.minCells + 6;
  goal.minLoops = stage < ContentTargets::PAGE_SIZE    ? 0
                  : stage < ContentTargets::LOOPS_FROM ? 1
                                                       : ContentTargets::MIN_LOOPS;
  goal.maxSyllables = stage < ContentTargets::PAGE_SIZE ? 4 : 5;
  goal.firstWordSyllables = goal.minCells < 16 ? 3 : 4;
  // A step up the tiers on every page of the stage list, to the catalogue's last.
  int lastPage = std::max(1, (count - 1) / ContentTargets::PAGE_SIZE);
  const int page = stage / ContentTargets::PAGE_SIZE;
  goal.meanTier = Lerp(FIRST_PAGE_TIER, LAST_PAGE_TIER, static_cast<double>(page) / lastPage);
  // Answers of tier 1 are passed over more and more from a third of the catalogue on, rather
  // than all at once where its last third begins: a sudden step up the tiers there leaves
  // the pages after it no room to climb.
  double rampFrom = count / 3.0;
  if (stage > rampFrom) goal.tierOneCost = LATE_TIER_ONE_COST * (stage - rampFrom) / (count - rampFrom);
  // The bank holds few answers of the upper tiers: they are kept for the later pages.
  goal.maxTier = stage < THIRD_TIER_FROM                 ? 2
                 : stage < ContentTargets::TOP_TIER_FROM ? ContentTargets::TOP_TIER - 1
                                                         : ContentTargets::TOP_TIER;
  // The harder kinds of clue come more often as the catalogue goes on: passed over at first,
  // sought at the end.
  goal.harderBonus = HARDER_BONUS * (2.0 * stage / std::max(1, count - 1) - 1);
  // and in the earlier half the bonus of variety goes to the opposites and short forms only.
  goal.harderVariety = goal.harderBonus >= 0;
  if (stage >= ContentTargets::SHARED_FROM) goal.minSharedShare = ContentTargets::MIN_SHARED_CELLS;
  if (stage >= ContentTargets::LONG_CROSSED_FROM) goal.longCrossings = ContentTargets::MIN_LONG_CROSSINGS;
  if (stage >= ContentTargets::RUNS_FROM) goal.maxUncrossedRun = ContentTargets::MAX_UNCROSSED_RUN;
  plan.blocks = 3 + static_cast<int>(std::lround(13 * t));
  plan.givenShare = 0.42 - 0.32 * t;
  plan.maxGivenShare = t < 0.5 ? 0.5 : 0.34;
  return plan;
}

void StageGenerator::CountUses(int stageIndex, const std::vector<int>& entries) {
  auto& page = pageTiers[stageIndex / ContentTargets::PAGE_SIZE];
  for (int entry : entries) {
    stageOfUse[static_cast<std::size_t>(entry)] = stageIndex;
    (index[entry].plainClue ? plainClues : otherClues) += 1;
    if (stageIndex > 0) page.first += index[entry].tier, page.second += 1;
  }
}

double StageGenerator::TierAim(int stageIndex, double curve) const {
  // Each page of the stage list must come out harder than the one before and easier than
  // the one after, whatever the bank holds. From the pages already made the aim climbs
  // evenly to the last page's: a page that comes out harder than it aimed would leave the
  // pages after it answers too hard for the bank to hold, so each stage makes up for what
  // its page so far holds above its aim as well as below.
  int pageIndex = stageIndex / ContentTargets::PAGE_SIZE;
  int lastPage = std::max(1, (count - 1) / ContentTargets::PAGE_SIZE);
  double aim = curve;
  if (auto before = PageMean(pageIndex - 1)) {
    double climb = (LAST_PAGE_TIER - *before) / std::max(1, lastPage - pageIndex + 1);
    aim = *before + std::max(TIER_STEP, climb);
  }
  if (auto after = PageMean(pageIndex + 1)) aim = std::min(aim, *after - TIER_STEP);
  aim += pageAimBias;
  if (auto page = PageMean(pageIndex)) aim += std::clamp(TIER_CATCH_UP * (aim - *page), -TIER_SWING, TIER_SWING);
  return std::clamp(aim, 1.0, static_cast<double>(ContentTargets::TOP_TIER));
}

std::optional<Stage> StageGenerator::Cut(const CrosswordLayout& layout, const StagePlan& plan, const WordBank& bank,
                                         StageRandom& random) {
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
  // an earlier stage, and long answers, are better kept for later.
  GridFigures figures = GridFigures::Of(layout.ToMapData(bank.Entries()));
  int reused = 0;
  int longSyllables = 0;
  for (const auto& word : layout.Words()) {
    reused += index[word.entry].listing > 0 ? 1 : 0;
    longSyllables += word.length - 2;
  }
  return QUALITY_INSIDE * figures.insideBoth - 1.0 * figures.insideOne - 8.0 * figures.startsOfBoth -
         1.0 * figures.endsOfBoth + 2.0 * figures.Loops() + 0.3 * figures.wordCells - 2.0 * reused -
         LONG_ANSWER_COST * longSyllables;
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
    cellDatas.reserve(cells.size());
    for (auto [x, y] : cells) cellDatas.push_back(std::make_shared<CellData>(x, y, grid.Letter(x, y)));
    stage.blocks.emplace_back(std::move(cellDatas));
  }
  CountUses(0, entries);
  return stage;
}

std::optional<Stage> StageGenerator::Generate(int stageIndex) {
  if (stageIndex == 0)
    if (auto tutorial = Tutorial()) return tutorial;
  StagePlan plan = PlanFor(stageIndex, count);
  int used = plainClues + otherClues;
  // Clues that are not plain definitions are preferred while the catalogue has too few.
  plan.layout.varietyBonus = used == 0 || otherClues < VARIETY_SHARE * used ? VARIETY_BONUS : VARIETY_BONUS / 3;
  plan.layout.meanTier = TierAim(stageIndex, plan.layout.meanTier);
  // A page made again draws anew: the same draws would meet the same dead ends.
  std::uint64_t draws = pageDraw == 0 ? seed : MixSeed(seed, PAGE_DRAWS + static_cast<std::uint64_t>(pageDraw));
  StageRandom random(MixSeed(draws, static_cast<std::uint64_t>(stageIndex)));
  MarkTaken(stageIndex);
  // The search looks only through the listings still free, made anew once a page.
  if (stageIndex % ContentTargets::PAGE_SIZE == 0) index = WordIndex(bank, &taken);
  std::optional<Stage> best;
  std::vector<int> bestEntries;
  double bestQuality = 0;
  int finished = 0, firstFinished = 0;
  for (int attempt = 0; attempt < MAX_LAYOUT_ATTEMPTS && finished < LAYOUTS_TO_COMPARE; ++attempt) {
    // Once one layout is finished, only a few more attempts look for a better one: the
    // hard stages late in the catalogue would otherwise take most of the time.
    if (finished > 0 && attempt - firstFinished > ATTEMPTS_TO_IMPROVE) break;
    if (attempt >= 2 * LAYOUT_ATTEMPTS && finished > 0) break;
    if (attempt == LAYOUT_ATTEMPTS) {
      if (finished > 0) break;
      // Late in the catalogue the bank runs thin: the stage may then stop at the fewest cells
      // its rules allow. Its loops still keep to its tier, or the last pages would fall back
      // below the ones before.
      plan.layout.minCells = std::min(plan.layout.minCells, MinimumCells(stageIndex));
      // and the loops take any tier that fits: late in the catalogue the answers left to close
      // them are few.
      plan.layout.farTierSkip = 0;
    }
    LayoutSearch search(index, taken, plan.layout, random, answers, &wanted);
    if (!search.Run()) continue;
    double quality = Quality(search.Layout());
    if (best && quality <= bestQuality) {
      ++finished;
      continue;
    }
    auto stage = Cut(search.Layout(), plan, bank, random);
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

std::optional<std::vector<Stage>> StageGenerator::GeneratePage(int first, int end, std::string& error) {
  std::vector<Stage> made;
  for (int i = first; i < end; ++i) {
    auto stage = Generate(i);
    if (!stage) {
      error = "stage " + std::to_string(i) + ": no layout found for its plan";
      return std::nullopt;
    }
    made.push_back(std::move(*stage));
  }
  return made;
}

std::optional<double> StageGenerator::PageMean(int page) const {
  auto it = pageTiers.find(page);
  if (it == pageTiers.end() || it->second.second == 0) return std::nullopt;
  return it->second.first / it->second.second;
}

std::optional<std::vector<Stage>> StageGenerator::GenerateCatalogue(int stageCount, std::string& error) {
  count = stageCount;
  std::vector<Stage> stages;
  for (int first = 0; first < stageCount; first += ContentTargets::PAGE_SIZE) {
    // A page that comes out no harder than the one before, or that cannot be finished, is made
    // again aiming higher: late in the catalogue the bank's upper tiers and the answers that
    // close loops run thin. If a stage cannot be made on a later try, the first whole try
    // stands.
    int page = first / ContentTargets::PAGE_SIZE, end = std::min(stageCount, first + ContentTargets::PAGE_SIZE);
    Saved before = Save();
    std::optional<std::pair<std::vector<Stage>, Saved>> firstTry;
    double bias = 0;
    for (int retry = 0; retry <= PAGE_RETRIES; ++retry) {
      pageAimBias = bias, pageDraw = retry;
      auto made = GeneratePage(first, end, error);
      if (!made) {
        if (firstTry) break;
        // No try has made the whole page yet: other draws may find other answers.
        if (retry == PAGE_RETRIES) return std::nullopt;
        Restore(before);
        continue;
      }
      auto mean = PageMean(page), previous = PageMean(page - 1);
      if (!mean || !previous || *mean >= *previous + PAGE_RISE || retry == PAGE_RETRIES) {
        firstTry.reset();
        for (auto& stage : *made) stages.push_back(std::move(stage));
        break;
      }
      if (!firstTry) firstTry.emplace(std::move(*made), Save());
      Restore(before);
      bias += PAGE_RETRY_STEP;
    }
    if (firstTry) {
      Restore(firstTry->second);
      for (auto& stage : firstTry->first) stages.push_back(std::move(stage));
    }
  }
  pageAimBias = 0, pageDraw = 0;
  return stages;
}

StageGenerator::Saved StageGenerator::Save() const { return {stageOfUse, wanted, plainClues, otherClues, pageTiers}; }

void StageGenerator::Restore(const Saved& saved) {
  stageOfUse = saved.stageOfUse, wanted = saved.wanted;
  plainClues = saved.plainClues, otherClues = saved.otherClues, pageTiers = saved.pageTiers;
}

}  // namespace wb
