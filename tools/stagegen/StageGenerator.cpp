#include "stagegen/StageGenerator.h"

#include <algorithm>
#include <cmath>

#include "stagegen/BlockCutter.h"

namespace wb {
namespace {

constexpr int LAYOUT_ATTEMPTS = 60;
constexpr int LAYOUTS_TO_COMPARE = 8;  // the best of these many finished stages is kept
constexpr int NODES_PER_ATTEMPT = 120;
constexpr int BRANCHES = 3;
constexpr int CUTS_PER_LAYOUT = 12;
constexpr int EXTRA_WORDS = 2;  // a layout may take this many more words to reach its cells
constexpr double MIN_CELLS_PER_BLOCK = 1.6;

std::uint64_t MixSeed(std::uint64_t seed, std::uint64_t index) {
  // splitmix64 of the pair, so neighbouring stages get unrelated draws.
  std::uint64_t z = seed * 0x9E3779B97F4A7C15ull + index + 1;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

StageGenerator::StageGenerator(const WordBank& bank, std::uint64_t seed)
    : bank(bank), seed(seed), uses(bank.Entries().size(), 0) {
  // The idiom file holds the four-character idioms, which the first stages do without.
  for (const auto& topic : bank.Topics()) hardTopic.push_back(topic.find("idiom") != std::string::npos);
  const auto& entries = bank.Entries();
  for (int e = 0; e < static_cast<int>(entries.size()); ++e)
    for (int k = 0; k < static_cast<int>(entries[e].syllables.size()); ++k)
      bySyllable[entries[e].syllables[k]].push_back({e, k});
}

StagePlan StageGenerator::PlanFor(int index, int count) {
  StagePlan plan;
  if (index == 0) {
    // The tutorial: a small cross of short words, nearly half of it given.
    plan.words = 3;
    plan.blocks = 3;
    plan.givenShare = 0.45;
    plan.maxGivenShare = 0.67;
    plan.maxSyllables = 3;
  } else {
    double t = count > 1 ? static_cast<double>(index) / (count - 1) : 1.0;
    plan.words = 4 + static_cast<int>(std::lround(10 * t));
    plan.blocks = 3 + static_cast<int>(std::lround(11 * t));
    plan.givenShare = 0.42 - 0.32 * t;
    plan.maxGivenShare = t < 0.5 ? 0.5 : 0.34;
    plan.longWordBias = 0.3 + 0.9 * t;
    plan.easyWords = t < 0.15;
    plan.maxSyllables = t < 0.1 ? 4 : 5;
  }
  plan.minCells = static_cast<int>(std::ceil(MIN_CELLS_PER_BLOCK * plan.blocks / (1.0 - plan.givenShare)));
  return plan;
}

bool StageGenerator::Available(int entry, const std::vector<bool>& inStage) const {
  return !inStage[entry] && uses[entry] < MAX_STAGES_PER_ANSWER;
}

bool StageGenerator::IsHard(int entry) const {
  const WordEntry& e = bank.Entries()[entry];
  return e.syllables.size() >= 4 && e.topic >= 0 && e.topic < static_cast<int>(hardTopic.size()) && hardTopic[e.topic];
}

bool StageGenerator::GoesWith(int entry, const CrosswordLayout& layout) const {
  // No answer inside another, and no clue that gives away another answer of the stage.
  const WordEntry& a = bank.Entries()[entry];
  for (const auto& placed : layout.Words()) {
    const WordEntry& b = bank.Entries()[placed.entry];
    if (a.answer.find(b.answer) != std::string::npos || b.answer.find(a.answer) != std::string::npos) return false;
    if (b.clue.find(a.answer) != std::string::npos || a.clue.find(b.answer) != std::string::npos) return false;
  }
  return true;
}

struct StageGenerator::Search {
  StageGenerator& generator;
  const StagePlan& plan;
  StageRandom& random;
  CrosswordLayout layout;
  std::vector<bool> inStage;
  int nodes = 0;
  std::optional<Stage> found;

  Search(StageGenerator& generator, const StagePlan& plan, StageRandom& random)
      : generator(generator), plan(plan), random(random), layout(generator.bank.Entries()),
        inStage(generator.bank.Entries().size(), false) {}

  struct Candidate {
    int entry, x, y;
    bool vertical;
    double score;
  };

  void Place(int entry, int x, int y, bool vertical) {
    layout.Place(entry, x, y, vertical);
    inStage[entry] = true;
  }
  void RemoveLast() {
    inStage[layout.Words().back().entry] = false;
    layout.RemoveLast();
  }

  bool PlaceFirstWord() {
    const auto& entries = generator.bank.Entries();
    for (int tries = 0; tries < 400; ++tries) {
      int entry = random.Below(static_cast<int>(entries.size()));
      int length = static_cast<int>(entries[entry].syllables.size());
      if (length < 3 || length > plan.maxSyllables || !generator.Available(entry, inStage) ||
          (plan.easyWords && generator.IsHard(entry)))
        continue;
      if (generator.uses[entry] > 0 && tries < 300) continue;
      bool vertical = random.Chance(0.4);
      int span = vertical ? STAGE_GRID_HEIGHT : STAGE_GRID_WIDTH;
      int across = vertical ? STAGE_GRID_WIDTH : STAGE_GRID_HEIGHT;
      int start = (span - length) / 2 + random.Below(5) - 2;
      start = std::clamp(start, 0, span - length);
      int line = across / 2 + random.Below(5) - 2;
      int x = vertical ? line : start, y = vertical ? start : line;
      if (!layout.Try(entry, x, y, vertical)) continue;
      Place(entry, x, y, vertical);
      return true;
    }
    return false;
  }

  std::vector<Candidate> Candidates() {
    std::vector<Candidate> out;
    auto bounds = layout.Bounds();
    for (int y = 0; y < STAGE_GRID_HEIGHT; ++y)
      for (int x = 0; x < STAGE_GRID_WIDTH; ++x) {
        if (!layout.IsUsed(x, y)) continue;
        auto it = generator.bySyllable.find(layout.Letter(x, y));
        if (it == generator.bySyllable.end()) continue;
        for (bool vertical : {false, true}) {
          if (layout.HasWord(x, y, vertical)) continue;
          for (auto [entry, position] : it->second) {
            if (!generator.Available(entry, inStage) ||
                static_cast<int>(generator.bank.Entries()[entry].syllables.size()) > plan.maxSyllables)
              continue;
            int sx = vertical ? x : x - position, sy = vertical ? y - position : y;
            auto fit = layout.Try(entry, sx, sy, vertical);
            if (!fit || fit->firstCrossing != position) continue;  // each placement once
            out.push_back({entry, sx, sy, vertical, Score(entry, sx, sy, vertical, *fit, bounds)});
          }
        }
      }
    std::stable_sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    return out;
  }

  double Score(int entry, int x, int y, bool vertical, const CrosswordLayout::Fit& fit, const std::array<int, 4>& bounds) {
    const WordEntry& e = generator.bank.Entries()[entry];
    int length = static_cast<int>(e.syllables.size());
    double score = 3.0 * (fit.crossings - 1) + plan.longWordBias * (length - 2);
    if (generator.uses[entry] > 0) score -= 5;
    if (plan.easyWords && generator.IsHard(entry)) score -= 6;
    // Reaching into empty rows and columns spreads the figure over the board.
    int x2 = vertical ? x : x + length - 1, y2 = vertical ? y + length - 1 : y;
    int grow = std::max(0, bounds[0] - x) + std::max(0, x2 - bounds[1]) + std::max(0, bounds[2] - y) +
               std::max(0, y2 - bounds[3]);
    score += 0.5 * grow;
    return score + random.Unit() * 3.0;
  }

  bool Done() const {
    int words = static_cast<int>(layout.Words().size());
    return words >= plan.words && layout.CellCount() >= plan.minCells;
  }

  bool TryCuts() {
    auto words = layout.ToMapData();
    int cells = layout.CellCount();
    CutGoal goal{plan.blocks, static_cast<int>(std::lround(plan.givenShare * cells)), plan.maxGivenShare};
    goal.givens = std::min(goal.givens, cells - plan.blocks);
    for (int cut = 0; cut < CUTS_PER_LAYOUT; ++cut) {
      if (auto blocks = BlockCutter::Cut(words, goal, random)) {
        found = Stage{std::move(words), std::move(*blocks)};
        return true;
      }
    }
    return false;
  }

  bool Grow() {
    if (Done()) return TryCuts();
    if (static_cast<int>(layout.Words().size()) >= plan.words + EXTRA_WORDS) return false;
    if (++nodes > NODES_PER_ATTEMPT) return false;
    int tried = 0;
    for (const Candidate& c : Candidates()) {
      if (!generator.GoesWith(c.entry, layout)) continue;
      Place(c.entry, c.x, c.y, c.vertical);
      if (Grow()) return true;
      RemoveLast();
      if (++tried >= BRANCHES || nodes > NODES_PER_ATTEMPT) break;
    }
    return false;
  }
};

double StageGenerator::Quality(const CrosswordLayout& layout) const {
  // Extra crossings close loops, which let the player work a letter out from two sides;
  // a figure that reaches over the board reads better than a tight knot; answers used in
  // an earlier stage are better kept for later.
  int letters = 0, reused = 0;
  for (const auto& word : layout.Words()) {
    letters += static_cast<int>(bank.Entries()[word.entry].syllables.size());
    reused += uses[word.entry] > 0 ? 1 : 0;
  }
  int loops = letters - layout.CellCount() - (static_cast<int>(layout.Words().size()) - 1);
  auto bounds = layout.Bounds();
  int reach = (bounds[1] - bounds[0] + 1) + (bounds[3] - bounds[2] + 1);
  return 6.0 * loops + reach - 3.0 * reused;
}

std::optional<Stage> StageGenerator::Generate(int index, int count) {
  StagePlan plan = PlanFor(index, count);
  StageRandom random(MixSeed(seed, static_cast<std::uint64_t>(index)));
  std::optional<Stage> best;
  std::vector<int> bestEntries;
  double bestQuality = 0;
  int finished = 0;
  for (int attempt = 0; attempt < LAYOUT_ATTEMPTS && finished < LAYOUTS_TO_COMPARE; ++attempt) {
    Search search(*this, plan, random);
    if (!search.PlaceFirstWord() || !search.Grow()) continue;
    ++finished;
    double quality = Quality(search.layout);
    if (best && quality <= bestQuality) continue;
    best = std::move(search.found);
    bestQuality = quality;
    bestEntries.clear();
    for (const auto& word : search.layout.Words()) bestEntries.push_back(word.entry);
  }
  for (int entry : bestEntries) ++uses[entry];
  return best;
}

std::optional<std::vector<Stage>> StageGenerator::GenerateCatalogue(int count, std::string& error) {
  std::vector<Stage> stages;
  for (int i = 0; i < count; ++i) {
    auto stage = Generate(i, count);
    if (!stage) {
      error = "stage " + std::to_string(i) + ": no layout found for its plan";
      return std::nullopt;
    }
    stages.push_back(std::move(*stage));
  }
  return stages;
}

}  // namespace wb
