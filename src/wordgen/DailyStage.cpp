/*
 * Makes a date's stage by working through its block: GatherEarlier recalls or makes the days
 * before it, and MakeDay searches the block's pool with their answers marked as used. The draws of
 * a day come from one generator seeded with its number, so changing the order of attempts or draws
 * changes the stage players get. Pool indices and the answers of made days are cached, and
 * PrepareStep fills those caches piece by piece ahead of Make.
 */
#include "wordgen/DailyStage.h"

#include <algorithm>
#include <cmath>

#include "wordgen/GridFigures.h"
#include "wordgen/LayoutSearch.h"
#include "wordgen/StageDocuments.h"
#include "wordgen/StageGenerator.h"
#include "wordgen/StageRandom.h"
#include "wordgen/StageValidator.h"

namespace wb {
namespace {

constexpr int MAX_ATTEMPTS = 1500;
// With no layout found by then, the day may stop at the fewest word cells its plan allows.
constexpr int RELAX_AFTER = 300;
constexpr int LAYOUTS_TO_COMPARE = 3;  // the best of these many finished layouts is kept
constexpr double VARIETY_BONUS = 3.0;

// Rounds down where C++ division rounds towards zero, so days before day 0 also fall into full
// blocks: for -1 and 10 the quotient 0 is lowered to -1.
int FloorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

std::uint64_t MixSeed(std::uint64_t seed, std::uint64_t day) {
  // splitmix64 of the pair, so neighbouring days get unrelated draws.
  std::uint64_t z = seed * 0x9E3779B97F4A7C15ull + day + 1;
  // Unsigned arithmetic wraps on overflow, which gives the same bits on every platform.
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

double Quality(const CrosswordLayout& layout, const WordBank& bank) {
  // As the catalogue weighs its layouts: crossings through the middle of words and closed
  // loops make a crossword; long answers are the bank's scarce ones.
  GridFigures figures = GridFigures::Of(layout.ToMapData(bank.Entries()));
  int longSyllables = 0;
  // Counts syllables beyond two: a word of four adds 2 and costs 10 points, while a crossing
  // through both middles earns 25.
  for (const auto& word : layout.Words()) longSyllables += word.length - 2;
  return 25.0 * figures.insideBoth - 1.0 * figures.insideOne - 8.0 * figures.startsOfBoth - 1.0 * figures.endsOfBoth +
         2.0 * figures.Loops() + 0.3 * figures.wordCells - 5.0 * longSyllables;
}

std::vector<std::string> AnswersOf(const Stage& stage) {
  std::vector<std::string> answers;
  for (const auto& word : stage.words) answers.push_back(word.answer);
  return answers;
}

}  // namespace

DailyStage::DailyStage(const WordBank& bank) : bank(bank) {
  poolOfEntry.reserve(bank.Entries().size());
  for (const auto& entry : bank.Entries()) poolOfEntry.push_back(PoolOfAnswer(entry.answer));
}

DailyStage::~DailyStage() = default;

// A weekday of 6 gives 150 + 16 * 6 = 246.
int DailyStage::PlanIndexOf(const CalendarDate& date) { return FIRST_PLAN + PLAN_STEP * date.Weekday(); }

// The remainder is taken with FloorDiv too, so it stays within 0 to 3: block 5 gives 5 - 1 * 4 =
// 1, and block -1 gives -1 + 4 = 3.
int DailyStage::PoolOf(const CalendarDate& date) {
  int block = FloorDiv(date.DayNumber(), BLOCK_DAYS);
  return block - FloorDiv(block, POOLS) * POOLS;
}

// Depends on the text alone, so all listings of one answer share a pool and its other clue cannot
// turn up in a neighbouring block.
int DailyStage::PoolOfAnswer(const std::string& answer) {
  // FNV-1a over the answer's bytes: the standard library's hash differs between libraries.
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (unsigned char byte : answer) hash = (hash ^ byte) * 0x100000001b3ull;
  return static_cast<int>(hash % POOLS);
}

const WordIndex& DailyStage::PoolIndex(int pool) {
  auto& index = poolIndices[pool];
  if (!index) {
    std::vector<int> leaveOut(poolOfEntry.size());
    for (std::size_t e = 0; e < poolOfEntry.size(); ++e) leaveOut[e] = poolOfEntry[e] != pool ? 1 : 0;
    index = std::make_unique<WordIndex>(bank, &leaveOut);
  }
  // The index sits behind a pointer that is set once, so the reference stays valid while other
  // pools are added.
  return *index;
}

// A call that did some work says false even if nothing is left after it. For the third day of a
// fresh block, one call builds the index, two make the earlier days and the fourth says true.
bool DailyStage::PrepareStep(const CalendarDate& date) {
  if (!Prepared(date)) {
    Prepare(date);
    return false;
  }
  std::vector<std::string> earlier;
  return GatherEarlier(date.DayNumber(), earlier, true);
}

bool DailyStage::GatherEarlier(int day, std::vector<std::string>& earlier, bool oneStep) {
  // Day 47 walks 40 to 46. The order matters, because each day is made with the answers gathered
  // from those before it.
  for (int d = FloorDiv(day, BLOCK_DAYS) * BLOCK_DAYS; d < day; ++d) {
    auto known = answersOfDay.find(d);
    if (known == answersOfDay.end()) {
      auto stage = MakeDay(d, earlier);
      // A day that could not be made is stored with no answers, so it is not searched again here.
      known = answersOfDay.emplace(d, stage ? AnswersOf(*stage) : std::vector<std::string>{}).first;
      if (oneStep) return false;
    }
    earlier.insert(earlier.end(), known->second.begin(), known->second.end());
  }
  return true;
}

std::optional<Stage> DailyStage::Make(const CalendarDate& date) {
  const int day = date.DayNumber();
  std::vector<std::string> earlier;
  GatherEarlier(day, earlier, false);
  // Only the answers are cached, so each call searches the stage anew; the same seed and earlier
  // answers lead to the same draws.
  auto stage = MakeDay(day, earlier);
  if (stage && !answersOfDay.count(day)) answersOfDay.emplace(day, AnswersOf(*stage));
  return stage;
}

std::optional<StageTexts> DailyStage::Documents(const CalendarDate& date) {
  auto stage = Make(date);
  if (!stage) return std::nullopt;
  return StageTexts{StageDocuments::WriteMap(*stage), StageDocuments::WritePieces(*stage)};
}

std::optional<Stage> DailyStage::MakeDay(int day, const std::vector<std::string>& earlier) {
  const CalendarDate date = CalendarDate::FromDayNumber(day);
  const int planIndex = PlanIndexOf(date);
  const int pool = PoolOf(date);
  const WordIndex& index = PoolIndex(pool);
  StagePlan plan = StageGenerator::PlanFor(planIndex);
  plan.layout.varietyBonus = VARIETY_BONUS;

  std::vector<int> uses(poolOfEntry.size());
  for (std::size_t e = 0; e < uses.size(); ++e) uses[e] = poolOfEntry[e] != pool ? 1 : 0;
  // Marks each listing of an earlier answer, not just the one asked. The pointer's offset is the
  // entry's index, which needs Listings to point into the vector Entries returns.
  for (const auto& answer : earlier)
    for (const WordEntry* listing : bank.Listings(answer))
      uses[static_cast<std::size_t>(listing - bank.Entries().data())] = 1;

  StageRandom random(MixSeed(SEED, static_cast<std::uint64_t>(static_cast<std::int64_t>(day))));
  StageAnswers answers(index);
  std::optional<Stage> best;
  double bestQuality = 0;
  int finished = 0;
  for (int attempt = 0; attempt < MAX_ATTEMPTS && finished < LAYOUTS_TO_COMPARE; ++attempt) {
    // The lower floor stays for the remaining attempts, and min keeps it from ever raising the
    // plan's own.
    if (attempt == RELAX_AFTER && finished == 0)
      plan.layout.minCells = std::min(plan.layout.minCells, StageGenerator::MinimumCells(planIndex));
    // The search takes its words out of the shared answers when it is destroyed, so each attempt
    // starts without those of the last.
    LayoutSearch search(index, uses, plan.layout, random, answers);
    if (!search.Run()) continue;
    double quality = Quality(search.Layout(), bank);
    // A layout that cannot beat the best is counted without the cost of cutting and checking it; a
    // tie keeps the earlier one.
    if (best && quality <= bestQuality) {
      ++finished;
      continue;
    }
    auto stage = StageGenerator::Cut(search.Layout(), plan, bank, random);
    // The day keeps every rule of the catalogue's stage whose plan it follows.
    if (!stage || !StageValidator::CheckStage(planIndex, *stage, &bank).empty()) continue;
    ++finished;
    best = std::move(stage);
    bestQuality = quality;
  }
  return best;
}

}  // namespace wb
