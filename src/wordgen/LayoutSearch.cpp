#include "wordgen/LayoutSearch.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "wordgen/ContentTargets.h"

namespace wb {
namespace {

constexpr int FIRST_WORD_TRIES = 400;

// What a crossing is worth to the figure. Crossings through the middle of both words make
// the grid read as a crossword; two words starting in one cell give the player little to go
// on. A crossing inside only one word uses up a middle that could have held a plus.
constexpr double EXTRA_CROSSING = 4.0;  // a word that crosses twice closes a loop
constexpr double INSIDE_BOTH = 8.0;
constexpr double INSIDE_ONE = 0.0;
constexpr double ENDS_OF_BOTH = 0.0;
constexpr double STARTS_OF_BOTH = -14.0;
constexpr double PER_NEW_CELL = 1.0;
constexpr double PER_REACH = 0.4;  // each row or column the figure newly reaches
constexpr double SLOT_JITTER = 2.0;
// Per tier away from the stage's mean: strong enough that the stage's aim, and not what fits
// best, decides how hard its answers are (the aim is how the pages ration the bank's tiers).
constexpr double TIER_MISS = 80.0;
constexpr double REUSED = 2.5;  // an answer already in an earlier stage
constexpr double WORD_JITTER = 1.5;
constexpr double FAR_TIER = 0.9;  // a square's word this far from the stage's tier is passed over now and then
// Answers whose middle letters many others hold in their middles leave room for later
// words to cross them through the middle.
constexpr double MIDDLE_REACH = 2.0;
// A slot per middle where a plus could still cross the word laid there, and a word whose
// letter there some answer could cross.
constexpr double PLUS_ROOM = 8.0;
constexpr double PARTNER_BONUS = 20.0;
constexpr double PLUS_PER_SYLLABLE = 1.0;  // a longer word through the plus fills more
// The crossings the stage's rules ask for: one that mends a word's crossings, and a new
// word that leaves a stretch of its own uncrossed; per shared letter over the share aimed at.
constexpr double RUN_BREAK = 10.0;
constexpr double LONG_CROSSING = 8.0;
constexpr double RUN_DEBT = 6.0;
constexpr double SHARE_WEIGHT = 6.0;

// Slots that take a word, compared with their words, and the choices tried at each step: a
// wider look finds more of the slots that cross a word through the middle of both.
constexpr int SLOTS_TO_COMPARE = 12;
constexpr int BRANCHES = 4;
constexpr int NODES_PER_RUN = 40;         // steps of one search, backtracking included
constexpr int LOOP_SEARCH_BUDGET = 1500;  // words looked at for one loop
constexpr int SQUARE_SEARCH_SHARE = 60;   // at least this much for each way to hang a square

enum class Spot { Start, Inside, End };

// Calls visit(entry, length, position) for every answer of 3 to maxLength syllables that holds
// `code` away from its ends, by length, then position; stops when visit returns true.
template <typename Visit>
bool AnyHoldingInside(const WordIndex& index, int maxLength, WordIndex::Code code, Visit visit) {
  for (int length = 3; length <= maxLength; ++length)
    for (int position = 1; position + 1 < length; ++position) {
      auto [from, to] = index.With(length, position, code);
      for (const int* it = from; it != to; ++it)
        if (visit(*it, length, position)) return true;
    }
  return false;
}

Spot SpotAt(int k, int length) { return k == 0 ? Spot::Start : k + 1 == length ? Spot::End : Spot::Inside; }

}  // namespace

LayoutSearch::LayoutSearch(const WordIndex& index, const std::vector<int>& uses, const LayoutGoal& goal,
                           StageRandom& random, StageAnswers& answers, std::vector<int>* wanted)
    : index(index),
      uses(uses),
      goal(goal),
      random(random),
      layout(index),
      answers(answers),
      wanted(wanted),
      partnerKnown(WordIndex::SYLLABLE_CODES, -1) {}

LayoutSearch::~LayoutSearch() {
  for (const auto& word : layout.Words()) answers.Remove(word.entry);
}

bool LayoutSearch::Available(int entry) const {
  const WordIndex::Word& word = index[entry];
  return uses[static_cast<std::size_t>(entry)] < goal.maxUses && word.tier <= goal.maxTier &&
         word.length <= goal.maxSyllables;
}

bool LayoutSearch::Admits(int entry) const { return answers.Admits(entry); }

void LayoutSearch::Place(int entry, int x, int y, bool vertical) {
  layout.Place(entry, x, y, vertical);
  answers.Add(entry);
}

void LayoutSearch::RemoveLast() {
  answers.Remove(layout.Words().back().entry);
  layout.RemoveLast();
}

bool LayoutSearch::TierWelcome(int entry) {
  // The squares take the first words that fit; most of those far from the stage's tier are
  // passed over, so that the loops do not bring in a tier of their own.
  return std::abs(index[entry].tier - goal.meanTier) < FAR_TIER || !random.Chance(goal.farTierSkip);
}

void LayoutSearch::NoteWanted(int entry) {
  if (wanted && uses[static_cast<std::size_t>(entry)] >= goal.maxUses) ++(*wanted)[static_cast<std::size_t>(entry)];
}

bool LayoutSearch::TryPlace(int entry, int x, int y, bool vertical) {
  if (!Available(entry)) {
    NoteWanted(entry);
    return false;
  }
  if (!TierWelcome(entry) || !layout.Fits(entry, x, y, vertical) || !Admits(entry)) return false;
  Place(entry, x, y, vertical);
  return true;
}

double LayoutSearch::WordScore(int entry) {
  const WordIndex::Word& word = index[entry];
  double score = -TIER_MISS * std::abs(word.tier - goal.meanTier);
  if (!word.plainClue && (!word.harderClue || goal.harderVariety)) score += goal.varietyBonus;
  if (word.harderClue) score += goal.harderBonus;
  if (word.tier == 1) score -= goal.tierOneCost;
  if (word.listing > 0) score -= REUSED;
  score += MIDDLE_REACH * word.middleReach;
  return score + random.Unit() * WORD_JITTER;
}

bool LayoutSearch::Done() const {
  if (layout.CellCount() < goal.minCells || layout.Loops() < goal.minLoops) return false;
  if (goal.minSharedShare > 0 && layout.Crossings() < goal.minSharedShare * layout.CellCount()) return false;
  return LettersHelpEachOther();
}

bool LayoutSearch::LettersHelpEachOther() const {
  for (const PlacedWord& word : layout.Words()) {
    int dx = word.vertical ? 0 : 1, dy = word.vertical ? 1 : 0;
    int crossings = 0, run = 0;
    for (int k = 0; k < word.length; ++k) {
      bool crossed = layout.HasWord(word.x + dx * k, word.y + dy * k, !word.vertical);
      crossings += crossed, run = crossed ? 0 : run + 1;
      if (run > goal.maxUncrossedRun) return false;
    }
    if (word.length >= ContentTargets::LONG_ANSWER && crossings < goal.longCrossings) return false;
  }
  return true;
}

double LayoutSearch::CrossingHelp(const PlacedWord& crossed, int k) const {
  // A crossing that breaks a stretch of uncrossed letters too long, or gives a long answer
  // a crossing it still lacks, is worth much: without it the stage cannot be finished.
  int dx = crossed.vertical ? 0 : 1, dy = crossed.vertical ? 1 : 0;
  int crossings = 0, before = 0, after = 0;
  for (int n = 0; n < crossed.length; ++n)
    crossings += layout.HasWord(crossed.x + dx * n, crossed.y + dy * n, !crossed.vertical);
  for (int n = k - 1; n >= 0 && !layout.HasWord(crossed.x + dx * n, crossed.y + dy * n, !crossed.vertical); --n)
    ++before;
  for (int n = k + 1; n < crossed.length && !layout.HasWord(crossed.x + dx * n, crossed.y + dy * n, !crossed.vertical);
       ++n)
    ++after;
  double help = 0;
  if (before + after + 1 > goal.maxUncrossedRun) help += RUN_BREAK;
  if (crossed.length >= ContentTargets::LONG_ANSWER && crossings < goal.longCrossings) help += LONG_CROSSING;
  return help;
}

bool LayoutSearch::Run() {
  if (!PlaceFirstWord()) return false;
  // The loops at once, while the board is open: loops are the hard part, and squares sought
  // later, among pluses, rarely find room and cost most of the search. Once there is a loop,
  // a single rung across two of its parallel words is tried before a whole square.
  while (layout.Loops() < goal.minLoops)
    if (!(layout.Loops() > 0 && AddRung()) && !AddLoop()) return false;
  int nodes = 0;
  return Grow(nodes);
}

bool LayoutSearch::Grow(int& nodes) {
  if (Done()) return true;
  if (++nodes > NODES_PER_RUN) return false;
  // Each depth of the search keeps its own list of choices, made once and reused.
  if (choicesByDepth.size() <= static_cast<std::size_t>(depth))
    choicesByDepth.resize(static_cast<std::size_t>(depth) + 1);
  std::vector<Choice>& choices = choicesByDepth[static_cast<std::size_t>(depth)];
  ++depth;
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{depth};
  Choices(choices);
  for (const Choice& choice : choices) {
    Place(choice.entry, choice.x, choice.y, choice.vertical);
    bool plus = AddPlus(static_cast<int>(layout.Words().size()) - 1);
    if (Grow(nodes)) return true;
    if (plus) RemoveLast();
    RemoveLast();
    if (nodes > NODES_PER_RUN) return false;
  }
  return false;
}

bool LayoutSearch::PlaceFirstWord() {
  // A long word across the middle, so the rest can hang on it from both sides.
  if (index.Size() == 0) return false;
  int best = -1;
  double bestScore = 0;
  for (int tries = 0; tries < FIRST_WORD_TRIES; ++tries) {
    int entry = random.Below(index.Size());
    const auto& word = index[entry];
    if (word.length < goal.firstWordSyllables || !Available(entry)) continue;
    double score = WordScore(entry) + 0.5 * word.length;
    if (best < 0 || score > bestScore) best = entry, bestScore = score;
    if (tries > 40 && best >= 0) break;
  }
  if (best < 0) return false;
  int length = index[best].length;
  bool vertical = random.Chance(0.35);
  int span = vertical ? STAGE_GRID_HEIGHT : STAGE_GRID_WIDTH, across = vertical ? STAGE_GRID_WIDTH : STAGE_GRID_HEIGHT;
  int start = std::clamp((span - length) / 2 + random.Below(5) - 2, 0, span - length);
  int line = std::clamp(across / 2 + random.Below(5) - 2, 0, across - 1);
  Place(best, vertical ? line : start, vertical ? start : line, vertical);
  return true;
}

bool LayoutSearch::AddPlus(int placed) {
  const PlacedWord host = layout.Words()[static_cast<std::size_t>(placed)];
  int dx = host.vertical ? 0 : 1, dy = host.vertical ? 1 : 0;
  for (int k = 1; k + 1 < host.length; ++k)
    if (layout.HasWord(host.x + dx * k, host.y + dy * k, !host.vertical)) return false;
  int best = -1, bestX = 0, bestY = 0;
  double bestScore = 0;
  // The plus adds all its letters but the shared one, within the cells the stage may have.
  int maxLength = std::min(goal.maxSyllables, goal.maxCells - layout.CellCount() + 1);
  for (int k = 1; k + 1 < host.length; ++k) {
    int cx = host.x + dx * k, cy = host.y + dy * k;
    auto code = static_cast<WordIndex::Code>(layout.CodeAt(cx, cy));
    AnyHoldingInside(index, maxLength, code, [&](int entry, int length, int position) {
      int x = cx - dy * position, y = cy - dx * position;
      if (!Available(entry)) {
        NoteWanted(entry);
        return false;
      }
      if (!layout.Fits(entry, x, y, !host.vertical)) return false;
      double score = WordScore(entry) + PLUS_PER_SYLLABLE * length;
      if (best >= 0 && score <= bestScore) return false;
      if (!Admits(entry)) return false;
      best = entry, bestX = x, bestY = y, bestScore = score;
      return false;
    });
  }
  if (best < 0) return false;
  Place(best, bestX, bestY, !host.vertical);
  return true;
}

bool LayoutSearch::AddRung() {
  // Two parallel words MIN_GAP to MAX_GAP lines apart that both hold a letter in one column
  // (or row) with no word across it yet: a word holding both letters that far apart joins
  // them and closes a loop with a single answer, where a square takes three.
  struct Rung {
    int x, y;  // the letter of the first word
    int gap;
    bool vertical;  // the rung's direction
  };
  std::vector<Rung> rungs;
  const auto& words = layout.Words();
  for (const PlacedWord& a : words)
    for (const PlacedWord& b : words) {
      if (a.vertical != b.vertical) continue;
      int gap = a.vertical ? b.x - a.x : b.y - a.y;
      if (gap < WordIndex::MIN_GAP || gap > WordIndex::MAX_GAP) continue;
      int dx = a.vertical ? 0 : 1, dy = a.vertical ? 1 : 0;
      for (int k = 0; k < a.length; ++k) {
        int x = a.x + dx * k, y = a.y + dy * k;
        int fx = x + dy * gap, fy = y + dx * gap;  // the cell of b across from it
        if (!IsInsideStageGrid(fx, fy) || layout.WordAt(fx, fy, a.vertical) != &b - words.data()) continue;
        if (layout.HasWord(x, y, !a.vertical) || layout.HasWord(fx, fy, !a.vertical)) continue;
        rungs.push_back({x, y, gap, !a.vertical});
      }
    }
  random.Shuffle(rungs);
  for (const Rung& rung : rungs) {
    auto first = static_cast<WordIndex::Code>(layout.CodeAt(rung.x, rung.y));
    int fx = rung.vertical ? rung.x : rung.x + rung.gap, fy = rung.vertical ? rung.y + rung.gap : rung.y;
    auto second = static_cast<WordIndex::Code>(layout.CodeAt(fx, fy));
    auto [from, to] = index.Spanning(first, second, rung.gap);
    for (const auto* it = from; it != to; ++it) {
      int x = rung.vertical ? rung.x : rung.x - it->position, y = rung.vertical ? rung.y - it->position : rung.y;
      if (!TryPlace(it->entry, x, y, rung.vertical)) continue;
      if (layout.CellCount() <= goal.maxCells) return true;
      RemoveLast();
    }
  }
  return false;
}

bool LayoutSearch::AddLoop() {
  // A square of three new words hung on a word already there: a side from one letter of it,
  // a far side parallel to it from that side, and a closing side back to another letter.
  // Every way to hang one is tried in a random order, each with a share of the search.
  std::vector<Square>& squares = squaresScratch;
  squares.clear();
  for (const PlacedWord& base : layout.Words()) {
    int dx = base.vertical ? 0 : 1, dy = base.vertical ? 1 : 0;  // along the base
    int px = dy, py = dx;                                        // across it
    for (int i = 0; i < base.length; ++i)
      for (int gap = WordIndex::MIN_GAP; gap <= WordIndex::MAX_GAP && i + gap < base.length; ++gap) {
        int x1 = base.x + dx * i, y1 = base.y + dy * i, x2 = x1 + dx * gap, y2 = y1 + dy * gap;
        if (layout.HasWord(x1, y1, !base.vertical) || layout.HasWord(x2, y2, !base.vertical)) continue;
        for (int side : {-1, 1})
          for (int rise = WordIndex::MIN_GAP; rise <= WordIndex::MAX_GAP; ++rise) {
            Square square{x1,
                          y1,
                          x2,
                          y2,
                          x1 + side * px * rise,
                          y1 + side * py * rise,
                          x2 + side * px * rise,
                          y2 + side * py * rise,
                          !base.vertical,
                          side,
                          rise,
                          gap};
            if (IsInsideStageGrid(square.bx1, square.by1) && IsInsideStageGrid(square.bx2, square.by2))
              squares.push_back(square);
          }
      }
  }
  random.Shuffle(squares);
  int budget = LOOP_SEARCH_BUDGET;
  for (std::size_t n = 0; n < squares.size() && budget > 0; ++n) {
    int share = std::max(SQUARE_SEARCH_SHARE, budget / static_cast<int>(squares.size() - n));
    int spent = std::min(share, budget);
    int left = spent;
    if (TrySquare(squares[n], left)) return true;
    budget -= spent - left;
  }
  return false;
}

bool LayoutSearch::TrySquare(const Square& square, int& budget) {
  int ax = square.vertical ? 0 : 1, ay = square.vertical ? 1 : 0;  // along the sides
  int fx = ay, fy = ax;                                            // along the far side
  auto a1 = static_cast<WordIndex::Code>(layout.CodeAt(square.x1, square.y1));
  auto a2 = static_cast<WordIndex::Code>(layout.CodeAt(square.x2, square.y2));
  // The closing side joins a2 and b2, `rise` letters apart; its earlier letter along the
  // sides is a2 when the far side lies further on. The letters b2 it can join to a2:
  auto [fromClosing, toClosing] = square.side > 0 ? index.Followers(a2, square.rise) : index.Leaders(a2, square.rise);
  if (fromClosing == toClosing) return false;
  // Which far-side letters meet a closing letter is asked for every first side tried: mark the
  // closing letters once, so each far side's letters are looked up instead of merged.
  const WordIndex::Code highest = *std::max_element(fromClosing, toClosing);
  if (closingMark.size() <= highest) closingMark.resize(static_cast<std::size_t>(highest) + 1, 0);
  for (const auto* c = fromClosing; c != toClosing; ++c) closingMark[*c] = 1;
  struct Unmark {
    std::vector<std::uint8_t>& mark;
    const WordIndex::Code *from, *to;
    ~Unmark() {
      for (const auto* c = from; c != to; ++c) mark[*c] = 0;
    }
  } unmark{closingMark, fromClosing, toClosing};
  // The first side holds a1 and, `rise` letters on towards the far side, b1. Candidates are
  // taken from a random point on, so that squares vary.
  auto [from1, to1] = index.Containing(a1);
  long count1 = to1 - from1;
  long start1 = count1 > 0 ? random.Below(static_cast<int>(count1)) : 0;
  for (long n1 = 0; n1 < count1 && budget > 0; ++n1, --budget) {
    const auto& one = from1[(start1 + n1) % count1];
    int q1 = one.position + square.side * square.rise;
    if (q1 < 0 || q1 >= index[one.entry].length) continue;
    // The far side holds b1 and, `gap` letters on, a b2 that a closing side can reach.
    auto b1 = index[one.entry].codes[static_cast<std::size_t>(q1)];
    auto [fromFar, toFar] = index.Followers(b1, square.gap);
    joinable.clear();
    for (const auto* b = fromFar; b != toFar; ++b)
      if (*b < closingMark.size() && closingMark[*b]) joinable.push_back(*b);
    if (joinable.empty()) continue;
    if (!TryPlace(one.entry, square.x1 - ax * one.position, square.y1 - ay * one.position, square.vertical)) continue;
    int ex = square.side > 0 ? square.x2 : square.bx2, ey = square.side > 0 ? square.y2 : square.by2;
    for (auto b2 : joinable) {
      if (--budget <= 0) break;
      auto [firstFar, lastFar] = index.Spanning(b1, b2, square.gap);
      auto [from3, to3] = square.side > 0 ? index.Spanning(a2, b2, square.rise) : index.Spanning(b2, a2, square.rise);
      for (const auto* far = firstFar; far != lastFar; ++far) {
        if (!TryPlace(far->entry, square.bx1 - fx * far->position, square.by1 - fy * far->position, !square.vertical))
          continue;
        for (const auto* closer = from3; closer != to3; ++closer) {
          if (!TryPlace(closer->entry, ex - ax * closer->position, ey - ay * closer->position, square.vertical))
            continue;
          if (layout.CellCount() <= goal.maxCells) return true;
          RemoveLast();
        }
        RemoveLast();
      }
    }
    RemoveLast();
  }
  return false;
}

int LayoutSearch::PlusRoom(int x, int y, bool vertical, int length) const {
  // A middle letter the slot adds, with free cells before and after it along the slot, and
  // across it a free cell on either side with free sides and a free cell past it: room for a
  // word of three letters through the middle of both.
  int dx = vertical ? 0 : 1, dy = vertical ? 1 : 0;
  int room = 0;
  for (int k = 1; k + 1 < length; ++k) {
    bool free = true;
    for (int n = k - 1; n <= k + 1 && free; ++n) free = !layout.IsUsed(x + dx * n, y + dy * n);
    int cx = x + dx * k, cy = y + dy * k;
    for (int side : {-1, 1}) {
      int px = cx + dy * side, py = cy + dx * side;
      free = free && IsInsideStageGrid(px, py) && !layout.IsUsed(px, py) && !layout.IsUsed(px + dx, py + dy) &&
             !layout.IsUsed(px - dx, py - dy) && !layout.IsUsed(px + dy * side, py + dx * side);
    }
    // Two pluses on one word stand at least two letters apart.
    if (free) room |= 1 << k, ++k;
  }
  return room;
}

bool LayoutSearch::HasPartner(WordIndex::Code code) {
  // Asked again and again while a stage is made, and the same all along for the bank's
  // side of it: kept per letter. The stage's own rules are checked when the plus is made.
  std::int8_t& known = partnerKnown[code];
  if (known < 0)
    known = AnyHoldingInside(index, goal.maxSyllables, code, [&](int entry, int, int) { return Available(entry); });
  return known > 0;
}

double LayoutSearch::SlotScore(int x, int y, bool vertical, int length, int shared, int plusRoom,
                               const std::array<int, 4>& bounds) const {
  double score = EXTRA_CROSSING * (shared - 1) + PER_NEW_CELL * (length - shared) +
                 PLUS_ROOM * std::popcount(static_cast<unsigned>(plusRoom));
  for (int k = 0; k < length; ++k) {
    int cx = x + (vertical ? 0 : k), cy = y + (vertical ? k : 0);
    int other = layout.WordAt(cx, cy, !vertical);
    if (other < 0) continue;
    const PlacedWord& crossed = layout.Words()[static_cast<std::size_t>(other)];
    Spot mine = SpotAt(k, length);
    Spot theirs = SpotAt(crossed.vertical ? cy - crossed.y : cx - crossed.x, crossed.length);
    int inside = (mine == Spot::Inside) + (theirs == Spot::Inside);
    score += inside == 2 ? INSIDE_BOTH : inside == 1 ? INSIDE_ONE : ENDS_OF_BOTH;
    if (mine == Spot::Start && theirs == Spot::Start) score += STARTS_OF_BOTH;
    score += CrossingHelp(crossed, crossed.vertical ? cy - crossed.y : cx - crossed.x);
  }
  // The new word's own letters that nothing crosses yet: a stretch too long must be crossed
  // later, a long answer crossed once needs another word.
  int run = 0, longest = 0;
  for (int k = 0; k < length; ++k) {
    int cx = x + (vertical ? 0 : k), cy = y + (vertical ? k : 0);
    run = layout.IsUsed(cx, cy) ? 0 : run + 1, longest = std::max(longest, run);
  }
  if (longest > goal.maxUncrossedRun) score -= RUN_DEBT;
  if (length >= ContentTargets::LONG_ANSWER && shared < goal.longCrossings) score -= RUN_DEBT;
  if (goal.minSharedShare > 0)
    score += SHARE_WEIGHT * ((1 + goal.minSharedShare) * shared - goal.minSharedShare * length);
  int x2 = vertical ? x : x + length - 1, y2 = vertical ? y + length - 1 : y;
  int reach = std::max(0, bounds[0] - x) + std::max(0, x2 - bounds[1]) + std::max(0, bounds[2] - y) +
              std::max(0, y2 - bounds[3]);
  return score + PER_REACH * reach;
}

void LayoutSearch::CollectSlots(std::vector<Slot>& slots) const {
  // Every run of cells a word could take: after a free cell, through free cells with free
  // sides and letters no word of this direction holds, up to a free cell; sharing at least
  // one letter with the figure and adding at least one.
  slots.clear();
  auto bounds = layout.Bounds();
  for (bool vertical : {false, true}) {
    int lines = vertical ? STAGE_GRID_WIDTH : STAGE_GRID_HEIGHT, span = vertical ? STAGE_GRID_HEIGHT : STAGE_GRID_WIDTH;
    int sx = vertical ? 1 : 0, sy = vertical ? 0 : 1;  // towards the sides
    for (int line = 0; line < lines; ++line) {
      auto cellX = [&](int k) { return vertical ? line : k; };
      auto cellY = [&](int k) { return vertical ? k : line; };
      // A slot shares a letter of the line, so it starts no further back than a word's length
      // before the line's first letter and no later than its last: the rest is skipped.
      int first = -1, last = -1;
      for (int k = 0; k < span; ++k)
        if (layout.IsUsed(cellX(k), cellY(k))) {
          if (first < 0) first = k;
          last = k;
        }
      if (first < 0) continue;
      for (int start = std::max(0, first - goal.maxSyllables + 1); start + 1 < span && start <= last; ++start) {
        if (layout.IsUsed(cellX(start - 1), cellY(start - 1))) continue;
        int shared = 0;
        for (int length = 1; length <= goal.maxSyllables && start + length <= span; ++length) {
          int cx = cellX(start + length - 1), cy = cellY(start + length - 1);
          if (layout.IsUsed(cx, cy)) {
            if (layout.HasWord(cx, cy, vertical)) break;
            ++shared;
          } else if (layout.IsUsed(cx - sx, cy - sy) || layout.IsUsed(cx + sx, cy + sy)) {
            break;
          }
          if (length < 2 || shared == 0 || shared == length) continue;
          if (layout.IsUsed(cellX(start + length), cellY(start + length))) continue;
          if (layout.CellCount() + length - shared > goal.maxCells) continue;
          int x0 = cellX(start), y0 = cellY(start);
          int plusRoom = PlusRoom(x0, y0, vertical, length);
          double score = SlotScore(x0, y0, vertical, length, shared, plusRoom, bounds) + random.Unit() * SLOT_JITTER;
          slots.push_back({x0, y0, vertical, length, shared, score, plusRoom});
        }
      }
    }
  }
}

int LayoutSearch::BestWordFor(const Slot& slot, double& bestScore) {
  // Look the words up by the rarest letter the slot already holds; check the others.
  std::array<int, WordBank::MAX_SYLLABLES> fixed{};
  std::pair<const int*, const int*> range{nullptr, nullptr};
  for (int k = 0; k < slot.length; ++k) {
    fixed[k] = layout.CodeAt(slot.x + (slot.vertical ? 0 : k), slot.y + (slot.vertical ? k : 0));
    if (fixed[k] == CrosswordLayout::EMPTY) continue;
    auto found = index.With(slot.length, k, static_cast<WordIndex::Code>(fixed[k]));
    if (!range.first || found.second - found.first < range.second - range.first) range = found;
  }
  int best = -1;
  for (const int* it = range.first; it != range.second; ++it) {
    int entry = *it;
    const auto& word = index[entry];
    bool matches = true;
    for (int k = 0; k < slot.length && matches; ++k)
      matches = fixed[k] == CrosswordLayout::EMPTY || fixed[k] == word.codes[k];
    if (!matches) continue;
    if (!Available(entry)) {
      NoteWanted(entry);
      continue;
    }
    double score = WordScore(entry);
    if (best >= 0 && score + (slot.plusRoom ? PARTNER_BONUS : 0) <= bestScore) continue;
    if (!Admits(entry)) continue;
    // Where the slot leaves room for a plus, a word whose letter there can be crossed.
    bool partner = false;
    for (int k = 1; k + 1 < slot.length && !partner; ++k)
      partner = (slot.plusRoom >> k & 1) && HasPartner(word.codes[static_cast<std::size_t>(k)]);
    if (partner) score += PARTNER_BONUS;
    if (best >= 0 && score <= bestScore) continue;
    best = entry, bestScore = score;
  }
  return best;
}

void LayoutSearch::Choices(std::vector<Choice>& choices) {
  CollectSlots(slots);
  std::stable_sort(slots.begin(), slots.end(), [](const Slot& a, const Slot& b) { return a.score > b.score; });
  choices.clear();
  for (const Slot& slot : slots) {
    double wordScore = 0;
    int entry = BestWordFor(slot, wordScore);
    if (entry < 0) continue;
    choices.push_back({entry, slot.x, slot.y, slot.vertical, slot.score + wordScore});
    if (static_cast<int>(choices.size()) >= SLOTS_TO_COMPARE) break;
  }
  std::stable_sort(choices.begin(), choices.end(), [](const Choice& a, const Choice& b) { return a.score > b.score; });
  if (static_cast<int>(choices.size()) > BRANCHES) choices.resize(BRANCHES);
}

}  // namespace wb
