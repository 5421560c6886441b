/*
 * Checks the stages of a Hangul crossword against fixed rules and reports breaches as a list of
 * violations, each with a stage number, a rule name and a readable detail. For one stage, a
 * StageCheck keeps references to the words and blocks, builds a WordGrid from the words, and lets
 * its checks append to a shared list that is handed out at the end. For a list of stages, other
 * rules compare answers and clues between stages and, on request, add up figures over all of them.
 * The catalogue rules do not run the single-stage rules, so a caller who wants both must ask for
 * both. The list of stages has to be in ascending order of index, because gaps and the last index
 * are read from its order.
 */
#include "wordgen/StageValidator.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

#include "wordgen/BlockArrangements.h"
#include "wordgen/GridFigures.h"
#include "wordgen/Hangul.h"
#include "wordgen/WordBank.h"
#include "wordgen/WordGrid.h"

namespace wb {

// A negative stage number marks a finding about the whole catalogue: {-1, "tier curve", d} reads
// "catalogue: tier curve: d", while 0 is a real stage and reads "stage 0".
std::string Describe(const Violation& violation) {
  std::string where = violation.stage < 0 ? "catalogue" : "stage " + std::to_string(violation.stage);
  return where + ": " + violation.rule + ": " + violation.detail;
}

namespace {

std::string At(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The number is the word's position in the stage's list, counted from 0, and i must be a valid
// position. Findings name words this way because an answer alone would not tell two equal answers
// apart.
std::string WordName(const std::vector<MapData>& words, int i) {
  return "word " + std::to_string(i) + " " + Quoted(words[i].answer);
}

// Takes a fraction, not a percentage: 0.4567 becomes "45.7 %". The rounding is for the text alone;
// callers compare the unrounded share, so a share just under a limit can print the same figure as
// the limit.
std::string Percent(double share) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f %%", 100 * share);
  return text;
}

// Writes {3, 7, 9} as "3, 7 and 9", {3, 7} as "3 and 7" and {3} as "3"; an empty list gives an
// empty string. The separator goes in front of each number but the first, and the last one gets "
// and ".
std::string JoinNumbers(const std::vector<int>& numbers) {
  std::string out;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (i) out += i + 1 == numbers.size() ? " and " : ", ";
    out += std::to_string(numbers[i]);
  }
  return out;
}

class StageCheck {
 public:
  // The words and blocks are held by reference, so the stage must outlive this object. A null bank
  // is allowed and leaves out the word bank rules.
  StageCheck(int index, const Stage& stage, const WordBank* bank)
      : index(index), words(stage.words), blocks(stage.blocks), grid(stage.words), bank(bank) {}

  // The order of the calls is the order of the findings. No check stops the others, so each one
  // must cope with words or blocks that an earlier one has already reported. The list is moved out
  // at the end, which makes this good for one call per object.
  std::vector<Violation> Run() {
    CheckWords();
    CheckRuns();
    CheckCrossingsAndFigure();
    CheckUnusedCells();
    CheckDensity();
    CheckLettersHelpEachOther();
    CheckAnswersTogether();
    if (bank) CheckAgainstBank();
    CheckBlocks();
    return std::move(violations);
  }

 private:
  void Add(const std::string& rule, const std::string& detail) { violations.push_back({index, rule, detail}); }

  // Compares each cell with the place it must have, counting from the first: a word across from
  // (2, 3) must go on with (3, 3) and (4, 3), a word down with (2, 4) and (2, 5). A gap, a turn or
  // cells in reverse order all fail. Needs at least one cell, which CheckWords makes sure of
  // before calling.
  bool IsStraight(const MapData& word) const {
    bool vertical = WordGrid::IsVertical(word);
    const auto& first = word.infos[0];
    for (std::size_t k = 0; k < word.infos.size(); ++k) {
      int step = static_cast<int>(k);
      int ex = vertical ? first.xIndex : first.xIndex + step, ey = vertical ? first.yIndex + step : first.yIndex;
      if (word.infos[k].xIndex != ex || word.infos[k].yIndex != ey) return false;
    }
    return true;
  }

  void CheckWords() {
    std::map<std::string, int> firstWithAnswer;
    for (int i = 0; i < static_cast<int>(words.size()); ++i) {
      const MapData& word = words[i];
      std::string name = WordName(words, i);
      // A word this short gets no further checks in this loop. It is also not entered in
      // firstWithAnswer, so a later word with the same answer is not reported as its repeat.
      if (word.infos.size() < 2) {
        Add("word cells", name + " has fewer than two cells");
        continue;
      }
      if (!IsStraight(word))
        Add("word cells", name + " does not run cell by cell " +
                              (WordGrid::IsVertical(word) ? "downwards" : "to the right") + " from " +
                              At(word.infos[0].xIndex, word.infos[0].yIndex));
      for (const auto& info : word.infos)
        if (!IsInsideStageGrid(info.xIndex, info.yIndex)) Add("word cells", name + " has a cell outside the grid");

      // The split may yield no value, so that is tested before the size is read; both cases end in
      // the same finding.
      auto syllables = SplitHangulSyllables(word.answer);
      if (!syllables || syllables->size() < WordBank::MIN_SYLLABLES || syllables->size() > WordBank::MAX_SYLLABLES)
        Add("word letters", name + ": the answer must be 2 to 5 Hangul syllables");
      // The cells are judged in two separate ways: each must hold exactly one syllable, and joined
      // in order they must give the answer. A cell holding two syllables breaks the first rule
      // even when the joined text is right.
      std::string spelled;
      bool oneSyllableEach = true;
      for (const auto& info : word.infos) {
        auto letter = SplitHangulSyllables(info.letter);
        oneSyllableEach = oneSyllableEach && letter && letter->size() == 1;
        spelled += info.letter;
      }
      if (!oneSyllableEach) Add("word letters", name + ": every cell must hold one Hangul syllable");
      if (spelled != word.answer) Add("word letters", name + ": the cells spell " + Quoted(spelled));

      // An empty text means the clue is in order; anything else is the reason, which goes into the
      // finding.
      if (auto problem = WordBank::ClueProblem(word.answer, word.ask); !problem.empty())
        Add("clue", name + ": " + std::move(problem));
      // emplace keeps the first word with an answer, so if words 1, 4 and 6 are equal, both 4 and
      // 6 are reported as repeats of word 1.
      auto [earlier, added] = firstWithAnswer.emplace(word.answer, i);
      if (!added) Add("repeated answer", name + " is also word " + std::to_string(earlier->second));
    }
    // Crossing cells: both words list the cell; the board keeps the later letter, so the
    // two must agree or the earlier word would read wrong.
    std::map<GridPoint, std::pair<int, std::string>> firstLetter;
    for (int i = 0; i < static_cast<int>(words.size()); ++i)
      for (const auto& info : words[i].infos) {
        // The first letter seen at a point stays in the map and later ones are compared with it.
        // The key is the coordinate pair and not a grid slot, so cells outside the grid can be
        // entered here without harm.
        auto [it, added] = firstLetter.emplace(GridPoint{info.xIndex, info.yIndex}, std::pair{i, info.letter});
        if (!added && it->second.second != info.letter)
          Add("crossing letters", At(info.xIndex, info.yIndex) + " is " + Quoted(it->second.second) + " in " +
                                      WordName(words, it->second.first) + " but " + Quoted(info.letter) + " in " +
                                      WordName(words, i));
      }
  }

  /// Every run of two or more word cells along a row or a column must be exactly one word in
  /// that direction: the board finds a word's extent by scanning to the nearest unused cell.
  void CheckRuns() {
    // Rows and columns are judged in separate passes, since a crossing cell belongs to one run
    // across and another down. Owners are collected afresh for each direction; a word in the other
    // direction must not count as the owner of a run.
    for (bool vertical : {false, true}) {
      // The words of this direction through each cell.
      std::vector<std::vector<int>> owners(WordGrid::CELLS);
      for (int i = 0; i < static_cast<int>(words.size()); ++i) {
        if (words[i].infos.size() < 2 || WordGrid::IsVertical(words[i]) != vertical) continue;
        // Cells outside the grid are left out because Slot is used as an index into owners, which
        // has room for the grid's cells and no more. CheckWords reports those cells.
        for (const auto& info : words[i].infos)
          if (IsInsideStageGrid(info.xIndex, info.yIndex))
            owners[WordGrid::Slot(info.xIndex, info.yIndex)].push_back(i);
      }
      int lines = vertical ? STAGE_GRID_WIDTH : STAGE_GRID_HEIGHT;
      int length = vertical ? STAGE_GRID_HEIGHT : STAGE_GRID_WIDTH;
      for (int line = 0; line < lines; ++line) {
        // Turns a position k along the current line into a grid point, so the scan below is
        // written once for both directions: line is the column when going down and the row when
        // going across.
        auto cellAt = [&](int k) { return vertical ? GridPoint{line, k} : GridPoint{k, line}; };
        // The loop has no step of its own: k moves by one over an unused cell, or to the end of a
        // run. With word cells at 1, 2, 3 and 5, CheckRun gets the half-open ranges 1 to 4 and 5
        // to 6, and the second is dropped there as a lone cell.
        for (int k = 0; k < length;) {
          if (!grid.IsWordCell(cellAt(k).x, cellAt(k).y)) {
            ++k;
            continue;
          }
          int start = k;
          while (k < length && grid.IsWordCell(cellAt(k).x, cellAt(k).y)) ++k;
          CheckRun(vertical, owners, cellAt, start, k);
        }
      }
    }
  }

  // Collects the words of this direction that have a cell in the range from start up to but not
  // including end, then decides by their number: none means letters that merely happen to touch,
  // several mean words that run into each other, and a single one must fill the run exactly.
  template <typename CellAt>
  void CheckRun(bool vertical, const std::vector<std::vector<int>>& owners, CellAt cellAt, int start, int end) {
    if (end - start < 2) return;  // a lone cell is read only in the other direction
    std::set<int> runWords;
    std::string letters;
    for (int k = start; k < end; ++k) {
      GridPoint p = cellAt(k);
      letters += grid.Letter(p.x, p.y);
      for (int w : owners[WordGrid::Slot(p.x, p.y)]) runWords.insert(w);
    }
    GridPoint a = cellAt(start), b = cellAt(end - 1);
    std::string span = (vertical ? "down " : "across ") + At(a.x, a.y) + "-" + At(b.x, b.y) + " " + Quoted(letters);
    if (runWords.empty()) {
      Add("clean runs", span + " reads as a word but no word runs there");
      return;
    }
    // Two words across at columns 0 to 2 and 3 to 5 of one row form a single run of six cells with
    // two owners. The set gives the word numbers in ascending order and names each once.
    if (runWords.size() > 1) {
      std::vector<int> list(runWords.begin(), runWords.end());
      Add("clean runs", span + " is read as one word but holds words " + JoinNumbers(list));
      return;
    }
    int w = *runWords.begin();
    // Equal counts alone would not do, nor would finding each run cell in the word; together they
    // prove both hold the same cells. If a word of three cells is followed directly by a cell of a
    // word running down, the run is four long and the count fails.
    bool exact = static_cast<int>(words[w].infos.size()) == end - start;
    for (int k = start; exact && k < end; ++k) {
      GridPoint p = cellAt(k);
      exact = std::any_of(words[w].infos.begin(), words[w].infos.end(),
                          [&](const MapData::Info& info) { return info.xIndex == p.x && info.yIndex == p.y; });
    }
    if (!exact) Add("clean runs", span + " is not exactly the cells of " + WordName(words, w));
  }

  // Treats the words as a graph in which two are linked when they share a cell, then asks that
  // each word has a link and that all can be reached from word 0. A stage without words returns
  // early, as the walk needs a word to start from.
  void CheckCrossingsAndFigure() {
    int n = static_cast<int>(words.size());
    if (n == 0) {
      Add("connected", "the stage has no words");
      return;
    }
    // Lists the words at each point, each word once even if it names the point twice. Direction
    // plays no part here: two words that overlap along one line count as linked too.
    std::map<GridPoint, std::vector<int>> wordsAt;
    for (int i = 0; i < n; ++i)
      for (const auto& info : words[i].infos) {
        auto& list = wordsAt[GridPoint{info.xIndex, info.yIndex}];
        if (std::find(list.begin(), list.end(), i) == list.end()) list.push_back(i);
      }
    std::vector<std::set<int>> neighbours(n);
    for (const auto& [point, list] : wordsAt)
      for (int a : list)
        for (int b : list)
          if (a != b) neighbours[a].insert(b);
    // A stage with a single word is reported here, though it passes the rule on being connected.
    for (int i = 0; i < n; ++i)
      if (neighbours[i].empty()) Add("crossing", WordName(words, i) + " crosses no other word");

    // A word is marked when it is put on the list, not when it is taken off, so none is put there
    // twice and the walk ends even when the words form loops.
    std::vector<bool> reached(n, false);
    std::vector<int> todo{0};
    reached[0] = true;
    while (!todo.empty()) {
      int w = todo.back();
      todo.pop_back();
      for (int v : neighbours[w])
        if (!reached[v]) reached[v] = true, todo.push_back(v);
    }
    // Having a crossing is not enough. If words 0, 1 and 2 are linked and 3 and 4 cross only each
    // other, the rule above is silent but this one reports words 3 and 4.
    std::vector<int> apart;
    for (int i = 0; i < n; ++i)
      if (!reached[i]) apart.push_back(i);
    if (!apart.empty())
      Add("connected",
          (apart.size() == 1 ? "word " + JoinNumbers(apart) + " is" : "words " + JoinNumbers(apart) + " are") +
              " not joined to word 0 through crossings");
  }

  void CheckUnusedCells() {
    // Counted from the grid and not from the words' lengths, which would count a crossing cell
    // once for each word through it.
    int unused = WordGrid::CELLS - grid.WordCellCount();
    if (unused < StageValidator::MIN_UNUSED_CELLS)
      Add("unused cells", std::to_string(unused) + " cells lie outside the words, fewer than " +
                              std::to_string(StageValidator::MIN_UNUSED_CELLS));
  }

  void CheckDensity() {
    GridFigures figures = GridFigures::Of(words);
    // The limits depend on the stage index: stages before DENSE_FROM are not judged for cell
    // share, nor those before LOOPS_FROM for loops. A value equal to the minimum passes.
    if (index >= ContentTargets::DENSE_FROM && figures.CellShare() < ContentTargets::MIN_CELL_SHARE)
      Add("cell share", std::to_string(figures.wordCells) + " of the " + std::to_string(WordGrid::CELLS) +
                            " cells hold letters (" + Percent(figures.CellShare()) + "), fewer than " +
                            Percent(ContentTargets::MIN_CELL_SHARE) + " from stage " +
                            std::to_string(ContentTargets::DENSE_FROM) + " on");
    if (index >= ContentTargets::LOOPS_FROM && figures.Loops() < ContentTargets::MIN_LOOPS)
      Add("loops", "the words close " + std::to_string(figures.Loops()) + " loops, fewer than " +
                       std::to_string(ContentTargets::MIN_LOOPS) + " from stage " +
                       std::to_string(ContentTargets::LOOPS_FROM) + " on");
  }

  /// A letter the player cannot find should be found through the words crossing it: most
  /// cells lie in two words, a long answer is crossed twice, and no word has a long stretch
  /// that nothing crosses.
  void CheckLettersHelpEachOther() {
    GridFigures figures = GridFigures::Of(words);
    if (index >= ContentTargets::SHARED_FROM && figures.SharedShare() < ContentTargets::MIN_SHARED_CELLS)
      Add("shared cells", std::to_string(figures.crossings) + " of the " + std::to_string(figures.wordCells) +
                              " letter cells lie in two words (" + Percent(figures.SharedShare()) + "), fewer than " +
                              Percent(ContentTargets::MIN_SHARED_CELLS) + " from stage " +
                              std::to_string(ContentTargets::SHARED_FROM) + " on");
    // Holds one flag per letter for each word, in the order of the words. A word of five letters
    // flagged yes, no, no, yes, no has 2 crossings, and its longest stretch without one is 2
    // letters.
    auto crossed = GridFigures::CrossedLetters(words);
    for (int i = 0; i < static_cast<int>(words.size()); ++i) {
      int crossings = static_cast<int>(std::count(crossed[i].begin(), crossed[i].end(), true));
      int length = static_cast<int>(crossed[i].size());
      if (index >= ContentTargets::LONG_CROSSED_FROM && length >= ContentTargets::LONG_ANSWER &&
          crossings < ContentTargets::MIN_LONG_CROSSINGS)
        Add("long answers crossed", WordName(words, i) + " is crossed " + std::to_string(crossings) +
                                        " times; from stage " + std::to_string(ContentTargets::LONG_CROSSED_FROM) +
                                        " on an answer of " + std::to_string(ContentTargets::LONG_ANSWER) +
                                        " or more syllables is crossed at least " +
                                        std::to_string(ContentTargets::MIN_LONG_CROSSINGS) + " times");
      // Unlike the rule on long answers, this one applies to words of every length. A stretch of
      // exactly MAX_UNCROSSED_RUN letters is still allowed.
      int run = GridFigures::LongestUncrossedRun(crossed[i]);
      if (index >= ContentTargets::RUNS_FROM && run > ContentTargets::MAX_UNCROSSED_RUN)
        Add("uncrossed letters", WordName(words, i) + " has " + std::to_string(run) +
                                     " letters in a row that no word crosses; from stage " +
                                     std::to_string(ContentTargets::RUNS_FROM) + " on at most " +
                                     std::to_string(ContentTargets::MAX_UNCROSSED_RUN));
    }
  }

  /// The answers of one stage must not give each other away or crowd one theme: no two share
  /// a two-syllable piece, no clue holds a two-syllable piece of another answer, few answers
  /// hold one syllable and fewer still at their ends.
  void CheckAnswersTogether() {
    // An answer that cannot be split gets an empty list instead of being left out, so positions
    // here still match those in words. Such an answer then drops out of the rules below by having
    // no pieces and no ends.
    std::vector<std::vector<std::string>> syllables;
    for (const auto& word : words)
      syllables.push_back(SplitHangulSyllables(word.answer).value_or(std::vector<std::string>{}));
    int n = static_cast<int>(words.size());
    // Sharing a piece works both ways, so each pair is looked at once, with j after i.
    for (int i = 0; i < n; ++i)
      for (int j = i + 1; j < n; ++j) {
        if (words[i].answer == words[j].answer) continue;  // a repeated answer is its own rule
        if (auto piece = SharedPiece(syllables[i], syllables[j]); !piece.empty())
          Add("shared piece", WordName(words, i) + " and " + WordName(words, j) + " share " + Quoted(piece));
      }
    // Here both orders of a pair are needed, since the clue of word i may give away word j without
    // the reverse being true.
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        if (i == j || words[i].answer == words[j].answer) continue;
        // An answer of four syllables is tried as three pieces: first and second, second and
        // third, third and fourth. Writing the test as k + 1 < size keeps an empty list from
        // wrapping around to a huge unsigned limit.
        for (std::size_t k = 0; k + 1 < syllables[j].size(); ++k) {
          std::string piece = syllables[j][k] + syllables[j][k + 1];
          if (words[i].ask.find(piece) == std::string::npos) continue;
          Add("clue gives away",
              "the clue of " + WordName(words, i) + " holds " + Quoted(piece) + " of " + WordName(words, j));
          // One piece is enough to report this clue and answer; further pieces of the same answer
          // would only repeat the finding.
          break;
        }
      }
    // Counts words, not occurrences. For answers spelled AB, CA and DAE, syllable A is held by
    // three words, stands at an end of two (AB and CA), and is the last syllable of one (CA). Each
    // of the three counts has its own limit below.
    std::map<std::string, std::vector<int>> holding, atEnds;
    for (int i = 0; i < n; ++i) {
      // The set makes a word that has a syllable twice count once for it.
      std::set<std::string> own(syllables[i].begin(), syllables[i].end());
      for (const auto& syllable : own) holding[syllable].push_back(i);
      if (syllables[i].empty()) continue;
      // A word that starts and ends with the same syllable enters the set once, so it counts as
      // one word at the ends. front and back need a syllable to exist, hence the skip above.
      std::set<std::string> ends{syllables[i].front(), syllables[i].back()};
      for (const auto& syllable : ends) atEnds[syllable].push_back(i);
    }
    for (const auto& [syllable, list] : holding)
      if (static_cast<int>(list.size()) > ContentTargets::MAX_SHARING_SYLLABLE)
        Add("shared syllable", "words " + JoinNumbers(list) + " hold " + Quoted(syllable) + "; at most " +
                                   std::to_string(ContentTargets::MAX_SHARING_SYLLABLE) + " may");
    // Last syllables are counted apart from atEnds, because the theme rule below must know whether
    // a cluster has already been reported as a shared ending.
    std::map<std::string, std::vector<int>> byEnding;
    for (int i = 0; i < n; ++i)
      if (!syllables[i].empty()) byEnding[syllables[i].back()].push_back(i);
    for (const auto& [ending, list] : byEnding)
      if (static_cast<int>(list.size()) > ContentTargets::MAX_SAME_ENDING)
        Add("same ending", "words " + JoinNumbers(list) + " end in " + Quoted(ending) + "; at most " +
                               std::to_string(ContentTargets::MAX_SAME_ENDING) + " may");
    // Answers that all end alike are the rule above; a mix of starts and ends is a theme.
    for (const auto& [syllable, list] : atEnds)
      if (static_cast<int>(list.size()) > ContentTargets::MAX_THEME &&
          static_cast<int>(byEnding[syllable].size()) <= ContentTargets::MAX_SAME_ENDING)
        Add("theme cluster", "words " + JoinNumbers(list) + " start or end in " + Quoted(syllable) + "; at most " +
                                 std::to_string(ContentTargets::MAX_THEME) + " may");
  }

  // Returns the first pair of neighbouring syllables of a that also stands side by side and in the
  // same order in b, or an empty string. ABC and BCD share BC; AB and BA share nothing, although
  // they have the same syllables. Lists with fewer than two syllables give an empty string.
  static std::string SharedPiece(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    for (std::size_t i = 0; i + 1 < a.size(); ++i)
      for (std::size_t j = 0; j + 1 < b.size(); ++j)
        if (a[i] == b[j] && a[i + 1] == b[j + 1]) return a[i] + a[i + 1];
    return {};
  }

  // Uses bank without a test, so it may be called only when there is one, as Run does.
  void CheckAgainstBank() {
    int n = static_cast<int>(words.size());
    for (int i = 0; i < n; ++i) {
      // The listing is looked up by answer and clue together. When that fails, a second look by
      // the answer alone decides whether the clue or the whole word is named as unknown.
      const WordEntry* entry = bank->FindListing(words[i].answer, words[i].ask);
      if (!entry) {
        Add("word bank", WordName(words, i) + (bank->Find(words[i].answer) ? " asks a clue the word bank does not hold"
                                                                           : " is not in the word bank"));
        // Without an entry there is no tier to judge, and the word's pairs with later words are
        // skipped as well. Earlier words that do have an entry are still compared with it.
        continue;
      }
      if (entry->tier >= ContentTargets::TOP_TIER && index < ContentTargets::TOP_TIER_FROM)
        Add("tier", WordName(words, i) + " is of tier " + std::to_string(entry->tier) +
                        ", which comes only from stage " + std::to_string(ContentTargets::TOP_TIER_FROM) + " on");
      for (int j = i + 1; j < n; ++j)
        if (bank->AreKeptApart(words[i].answer, words[j].answer))
          Add("kept apart", WordName(words, i) + " and " + WordName(words, j) + " are kept apart in the word bank");
    }
  }

  // Checks each block cell against the word grid and then, if the blocks fit as given, whether
  // they also fit another way. Word cells that no block covers are not reported, since they are
  // the letters given to the player.
  void CheckBlocks() {
    if (blocks.empty()) {
      Add("solvable", "the stage has no blocks, so it could never be cleared");
      return;
    }
    // Stays true while the blocks form a valid arrangement where they stand: none empty, each cell
    // on a word cell with the right letter, and no cell covered twice. Looking for a second
    // arrangement makes sense only when the first one holds.
    bool placeable = true;
    std::map<GridPoint, int> coveredBy;
    for (int b = 0; b < static_cast<int>(blocks.size()); ++b) {
      const auto& cells = blocks[b].cellDatas;
      std::string name = "block " + std::to_string(b);
      if (cells.empty() || static_cast<int>(cells.size()) > StageValidator::MAX_BLOCK_CELLS) {
        Add("block size", name + " has " + std::to_string(cells.size()) + " cells, not 1 to " +
                              std::to_string(StageValidator::MAX_BLOCK_CELLS));
        // Only an empty block spoils the arrangement. One with too many cells is reported, but its
        // cells can still be in their right places, so the search for another arrangement may go
        // on.
        placeable = placeable && !cells.empty();
      }
      for (const auto& cell : cells) {
        if (!grid.IsWordCell(cell->x, cell->y)) {
          Add("block cells", name + " has a cell at " + At(cell->x, cell->y) + ", where no word runs");
          placeable = false;
          // A cell off the words has no letter to compare, and it is not entered as covered
          // either.
          continue;
        }
        if (grid.Letter(cell->x, cell->y) != cell->letter) {
          Add("block cells", name + " shows " + Quoted(cell->letter) + " at " + At(cell->x, cell->y) +
                                 ", where the words spell " + Quoted(grid.Letter(cell->x, cell->y)));
          placeable = false;
        }
        // The first block on a cell stays recorded, so a third block on it is reported against the
        // first. Finding the block's own number means it lists the cell twice.
        auto [it, added] = coveredBy.emplace(GridPoint{cell->x, cell->y}, b);
        if (!added) {
          Add("solvable", At(cell->x, cell->y) + " is covered by block " + std::to_string(it->second) +
                              (it->second == b ? " twice" : " and by block " + std::to_string(b)));
          placeable = false;
        }
      }
      CheckBlockShape(b);
    }
    // Called before the condition, so twins are reported even when the blocks do not fit. A stage
    // with twins skips the search below: two such blocks can trade places, and the finding about
    // them already covers that.
    bool twins = CheckTwins();
    if (placeable && !twins && BlockArrangements::Count(grid, blocks, 2) > 1)
      Add("ambiguous", "the blocks also fit another way that shows every letter right, which would never clear");
  }

  // Tests the size of the smallest rectangle around the block and then whether its cells hang
  // together. Columns 3 to 5 span 5 - 3 + 1 = 3.
  void CheckBlockShape(int b) {
    const auto& cells = blocks[b].cellDatas;
    if (cells.empty()) return;
    std::string name = "block " + std::to_string(b);
    int xMin = cells[0]->x, xMax = xMin, yMin = cells[0]->y, yMax = yMin;
    for (const auto& c : cells) {
      xMin = std::min(xMin, c->x), xMax = std::max(xMax, c->x);
      yMin = std::min(yMin, c->y), yMax = std::max(yMax, c->y);
    }
    if (yMax - yMin + 1 > StageValidator::MAX_BLOCK_ROWS || xMax - xMin + 1 > StageValidator::MAX_BLOCK_COLUMNS)
      Add("block shape", name + " spans " + std::to_string(yMax - yMin + 1) + " rows by " +
                             std::to_string(xMax - xMin + 1) + " columns, more than " +
                             std::to_string(StageValidator::MAX_BLOCK_ROWS) + " by " +
                             std::to_string(StageValidator::MAX_BLOCK_COLUMNS));
    // Holds the cells not yet reached. The walk starts from one of them and takes out neighbours
    // to the left, right, above and below; whatever is left is cut off. Cells at (1, 1) and (2, 2)
    // touch only at a corner, so one of them stays behind and the block is reported.
    std::set<GridPoint> left;
    for (const auto& c : cells) left.insert({c->x, c->y});
    std::vector<GridPoint> todo{*left.begin()};
    left.erase(left.begin());
    while (!todo.empty()) {
      GridPoint p = todo.back();
      todo.pop_back();
      for (GridPoint q :
           {GridPoint{p.x + 1, p.y}, GridPoint{p.x - 1, p.y}, GridPoint{p.x, p.y + 1}, GridPoint{p.x, p.y - 1}})
        if (left.erase(q)) todo.push_back(q);
    }
    if (!left.empty()) Add("block shape", name + " falls apart: its cells are not joined side by side");
  }

  /// Blocks with the same shape and letters cannot be told apart in the tray.
  bool CheckTwins() {
    // Keyed by each cell's offset from the block's leftmost column and top row, with its letter.
    // Cells (4, 2) and (5, 2) give the offsets (0, 0) and (1, 0), as do (1, 7) and (2, 7), so with
    // equal letters these two blocks are twins. Offsets are not turned, so a rotated copy counts
    // as a different shape.
    std::map<std::vector<std::tuple<int, int, std::string>>, int> seen;
    bool any = false;
    for (int b = 0; b < static_cast<int>(blocks.size()); ++b) {
      const auto& cells = blocks[b].cellDatas;
      if (cells.empty()) continue;
      int xMin = cells[0]->x, yMin = cells[0]->y;
      for (const auto& c : cells) xMin = std::min(xMin, c->x), yMin = std::min(yMin, c->y);
      std::vector<std::tuple<int, int, std::string>> shape;
      std::string letters;
      for (const auto& c : cells) shape.emplace_back(c->x - xMin, c->y - yMin, c->letter), letters += c->letter;
      // Sorting makes the key independent of the order in which a block lists its cells. The
      // letters for the message keep the block's own order.
      std::sort(shape.begin(), shape.end());
      auto [it, added] = seen.emplace(shape, b);
      if (!added) {
        Add("twin blocks", "blocks " + std::to_string(it->second) + " and " + std::to_string(b) +
                               " have the same shape and letters " + Quoted(letters));
        any = true;
      }
    }
    return any;
  }

  // The stage's number as given by the caller. It is written into the findings and also decides
  // which rules apply, through the limits that start from a certain stage.
  int index;
  const std::vector<MapData>& words;
  const std::vector<PuzzlePieceData>& blocks;
  WordGrid grid;
  // May be null; Run then skips the rules that need it.
  const WordBank* bank;
  std::vector<Violation> violations;
};

/// The figures of the whole catalogue: how the words cross, the kinds of clue, the tiers.
void CheckCatalogueFigures(const std::vector<std::pair<int, const Stage*>>& stages, const WordBank* bank,
                           std::vector<Violation>& violations) {
  // The counts are added up first and the shares taken from the sums, so stages with many
  // crossings weigh more. With 5 of 10 crossings inside in one stage and 24 of 30 in another, the
  // share is 29 of 40, or 72.5 %, not the 65 % that averaging the two would give.
  GridFigures all;
  for (const auto& [index, stage] : stages) all += GridFigures::Of(stage->words);
  if (all.crossings > 0) {
    double inside = static_cast<double>(all.insideBoth) / all.crossings;
    double starts = static_cast<double>(all.startsOfBoth) / all.crossings;
    if (inside < ContentTargets::MIN_INSIDE_CROSSINGS)
      violations.push_back({-1, "crossings inside",
                            Percent(inside) + " of the " + std::to_string(all.crossings) +
                                " crossings lie inside both words, fewer than " +
                                Percent(ContentTargets::MIN_INSIDE_CROSSINGS)});
    if (starts > ContentTargets::MAX_START_CROSSINGS)
      violations.push_back({-1, "crossings at starts",
                            Percent(starts) + " of the " + std::to_string(all.crossings) +
                                " crossings are two words starting in one cell, more than " +
                                Percent(ContentTargets::MAX_START_CROSSINGS)});
  }
  // Kinds of clue and tiers are known only from the word bank, so the crossing figures above are
  // all that can be judged without it.
  if (!bank) return;
  int clues = 0, varied = 0;
  std::map<int, std::pair<double, int>> tierByPage;  // page: sum of tiers, answers
  // Taken from the last entry, not from a maximum, so this relies on the stages being in ascending
  // order.
  int lastIndex = stages.empty() ? 0 : stages.back().first;
  int lateFrom = ContentTargets::LateFrom(lastIndex + 1);
  int lateAnswers = 0, lateTierOne = 0;
  double lateTiers = 0;
  // The harder kinds of clue (double meanings, sayings and proverbs) in the earlier and the
  // later half of the catalogue: answers, of them harder.
  std::array<std::pair<int, int>, 2> harder{};
  for (const auto& [index, stage] : stages)
    for (const auto& word : stage->words) {
      const WordEntry* entry = bank->FindListing(word.answer, word.ask);
      if (!entry) continue;  // reported with the stage
      ++clues;
      varied += entry->kind == ClueKind::Definition ? 0 : 1;
      // Integer division groups the stages: with pages of 20, stages 40 to 59 would all fall in
      // page 2, which the messages call page 3. The sum and the count are kept so that the mean
      // can be taken later.
      auto& page = tierByPage[index / ContentTargets::PAGE_SIZE];
      page.first += entry->tier, page.second += 1;
      if (lateFrom > 0 && index >= lateFrom)
        lateAnswers += 1, lateTiers += entry->tier, lateTierOne += entry->tier == 1;
      // Doubling the index avoids a rounded middle. With a last index of 9, stages 0 to 4 are the
      // earlier half and 5 to 9 the later; with 10, stage 5 still belongs to the earlier half,
      // because 10 is not above 10.
      auto& half = harder[2 * index > lastIndex ? 1 : 0];
      half.first += 1;
      half.second += entry->kind == ClueKind::Blank || entry->kind == ClueKind::DoubleMeaning ? 1 : 0;
    }
  double variety = clues ? static_cast<double>(varied) / clues : 0;
  if (clues && variety < ContentTargets::MIN_VARIETY)
    violations.push_back({-1, "clue kinds",
                          Percent(variety) + " of the " + std::to_string(clues) +
                              " clues are not plain definitions, fewer than " + Percent(ContentTargets::MIN_VARIETY)});
  auto shareOf = [](const std::pair<int, int>& half) {
    return half.first ? static_cast<double>(half.second) / half.first : 0;
  };
  // Both halves need answers to be compared. Equal shares are reported too: 12 of 60 against 9 of
  // 45 is 20 % each, which is no increase.
  if (harder[0].first && harder[1].first && shareOf(harder[1]) <= shareOf(harder[0]))
    violations.push_back({-1, "harder clues later",
                          Percent(shareOf(harder[1])) +
                              " of the later half's clues are double meanings or sayings, "
                              "not more than the earlier half's " +
                              Percent(shareOf(harder[0]))});
  // Stays zero when lateFrom is not positive or no late answer is listed in the bank; the test
  // also guards the two divisions below.
  if (lateAnswers > 0) {
    char range[64];
    std::snprintf(range, sizeof range, "stages %d to %d", lateFrom, lastIndex);
    double tierOne = static_cast<double>(lateTierOne) / lateAnswers, mean = lateTiers / lateAnswers;
    if (tierOne > ContentTargets::MAX_LATE_TIER_ONE)
      violations.push_back({-1, "late tiers",
                            Percent(tierOne) + " of the answers of " + range + " are of tier 1, more than " +
                                Percent(ContentTargets::MAX_LATE_TIER_ONE)});
    if (mean < ContentTargets::MIN_LATE_TIER) {
      char detail[160];
      std::snprintf(detail, sizeof detail, "the answers of %s have a mean tier of %.2f, below %.2f", range, mean,
                    ContentTargets::MIN_LATE_TIER);
      violations.push_back({-1, "late tiers", detail});
    }
  }
  // The vocabulary grows harder page by page: each page's mean tier above the one before.
  const std::pair<double, int>* previous = nullptr;
  int previousPage = 0;
  for (const auto& [page, tiers] : tierByPage) {
    // Pages without any listed answer are missing from the map, so the page before may be more
    // than one number back; previousPage is kept to name it correctly. The means are compared
    // unrounded, so 2.501 after 2.504 is reported although both print as 2.50.
    if (previous && tiers.first / tiers.second <= previous->first / previous->second) {
      char detail[160];
      std::snprintf(detail, sizeof detail,
                    "page %d (stages %d to %d) has a mean tier of %.2f, not above page %d's %.2f", page + 1,
                    page * ContentTargets::PAGE_SIZE, page * ContentTargets::PAGE_SIZE + ContentTargets::PAGE_SIZE - 1,
                    tiers.first / tiers.second, previousPage + 1, previous->first / previous->second);
      violations.push_back({-1, "tier curve", detail});
    }
    previous = &tiers, previousPage = page;
  }
}

}  // namespace

// The bank may be null, which leaves out the rules on listings, tiers and words kept apart.
std::vector<Violation> StageValidator::CheckStage(int index, const Stage& stage, const WordBank* bank) {
  return StageCheck(index, stage, bank).Run();
}

// A target of zero switches its rule off. The number of listed stages is passed separately and
// need not equal the length of stages. The stage pointers are used without a test, so none may be
// null.
std::vector<Violation> StageValidator::CheckCatalogue(const std::vector<std::pair<int, const Stage*>>& stages,
                                                      int listedStages, const CatalogueTargets& targets,
                                                      const WordBank* bank) {
  std::vector<Violation> violations;
  if (targets.stageCount > 0 && listedStages != targets.stageCount)
    violations.push_back(
        {-1, "stage count",
         std::to_string(listedStages) + " stages, the catalogue holds " + std::to_string(targets.stageCount)});

  // An answer comes back at most once, far on and with its other clue: a player who met it
  // once meets it again only as a new question.
  std::map<std::string, std::vector<int>> stagesOf;
  // Keyed by answer and clue together, so the same answer with another clue counts as a new
  // question here.
  std::map<std::pair<std::string, std::string>, int> stageOfClue;
  for (const auto& [index, stage] : stages) {
    // Gathers each answer of the stage once. Without this, an answer repeated inside one stage
    // would look like a reuse in another stage at a distance of zero.
    std::map<std::string, std::string> answers;
    for (const auto& word : stage->words) answers.emplace(word.answer, word.ask);
    for (const auto& [answer, clue] : answers) {
      auto& list = stagesOf[answer];
      // The limit on the number of stages is tested first, and the gap only if that holds, so an
      // answer gets at most one of the two findings per stage. With a gap of 50 and an earlier use
      // in stage 10, stage 45 is reported (35 stages on) and stage 60 passes.
      if (targets.maxStagesPerAnswer > 0 && static_cast<int>(list.size()) >= targets.maxStagesPerAnswer)
        violations.push_back({index, "answer reuse",
                              Quoted(answer) + " is already in stages " + JoinNumbers(list) + "; an answer may be in " +
                                  std::to_string(targets.maxStagesPerAnswer) + " stages at most"});
      else if (targets.minReuseGap > 0 && !list.empty() && index - list.back() < targets.minReuseGap)
        violations.push_back({index, "answer reuse",
                              Quoted(answer) + " is already in stage " + std::to_string(list.back()) + ", " +
                                  std::to_string(index - list.back()) + " stages before; an answer comes back " +
                                  std::to_string(targets.minReuseGap) + " stages later at the earliest"});
      // The first stage with this answer and clue stays recorded, so a later repeat is always
      // reported against that one.
      auto [first, added] = stageOfClue.emplace(std::pair{answer, clue}, index);
      if (!added && targets.maxStagesPerAnswer > 0)
        violations.push_back({index, "clue repeated",
                              Quoted(answer) + " is asked with the clue of stage " + std::to_string(first->second) +
                                  " again; a second use needs its own clue"});
      // Entered even when the use was reported, so the next gap is measured from here and this
      // stage counts towards the limit.
      list.push_back(index);
    }
  }
  if (targets.minDistinctAnswers > 0 && static_cast<int>(stagesOf.size()) < targets.minDistinctAnswers)
    violations.push_back({-1, "distinct answers",
                          std::to_string(stagesOf.size()) + " distinct answers, fewer than " +
                              std::to_string(targets.minDistinctAnswers)});

  for (const auto& [index, stage] : stages) {
    // Only stage 0 is the tutorial; if the list does not hold it, this rule reports nothing.
    if (index != 0) continue;
    // The tutorial asks the player to place a block twice and to tap a given letter.
    WordGrid grid(stage->words);
    int covered = 0;
    for (const auto& block : stage->blocks) covered += static_cast<int>(block.cellDatas.size());
    // Word cells minus block cells gives the letters already on the board: 12 word cells with
    // blocks of 4 and 5 cells leave 3, while blocks of 12 cells in all leave 0 and are reported.
    // The sum is exact only if the blocks lie on word cells without overlapping, which the
    // single-stage rules check.
    if (static_cast<int>(stage->blocks.size()) < TUTORIAL_MIN_BLOCKS || grid.WordCellCount() - covered < 1)
      violations.push_back(
          {0, "tutorial",
           "the tutorial stage needs at least " + std::to_string(TUTORIAL_MIN_BLOCKS) + " blocks and a given letter"});
  }
  // These figures describe the catalogue as a whole, so they are taken only when the targets ask
  // for them.
  if (targets.figures) CheckCatalogueFigures(stages, bank, violations);
  return violations;
}

}  // namespace wb
