#pragma once
// The stage of the day: made from the date alone, the same for every player on every device,
// of the size and difficulty of the middle of the catalogue (easier early in the week, harder
// towards Sunday), and never asking an answer that one of the 30 days before it asked.
//
// Days come in blocks of BLOCK_DAYS, and the bank's answers in POOLS pools; each block takes
// its answers from one pool, the pools in turn, so the blocks of one pool lie more than 30
// days apart and a day need only know the days before it in its own block: it is made after
// them, without their answers. A day thus costs at most a block's worth of layouts, never a
// walk back through the calendar.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/CalendarDate.h"
#include "wordgen/Stage.h"
#include "wordgen/WordBank.h"
#include "wordgen/WordIndex.h"

namespace wb {

/// The two documents of one stage, as the catalogue writes them.
struct StageTexts {
  std::string map;     ///< the XML map document
  std::string pieces;  ///< the JSON piece document
};

class DailyStage {
 public:
  /// No answer comes back within this many days.
  static constexpr int DAYS_APART = 30;
  static constexpr int POOLS = 4;
  static constexpr int BLOCK_DAYS = 10;
  static_assert((POOLS - 1) * BLOCK_DAYS >= DAYS_APART, "the blocks of one pool must lie more than 30 days apart");
  /// The catalogue stage whose rules and aim Monday's stage follows; each day of the week
  /// after it steps one page of the stage list on.
  static constexpr int FIRST_PLAN = 150;
  static constexpr int PLAN_STEP = 16;
  static constexpr std::uint64_t SEED = 20270101;

  /// The bank must outlive the maker. It keeps the answers of the days it has made, so a
  /// month of days costs little more than its blocks.
  explicit DailyStage(const WordBank& bank);
  ~DailyStage();
  DailyStage(const DailyStage&) = delete;
  DailyStage& operator=(const DailyStage&) = delete;

  /// The catalogue stage whose plan the day follows: its rules are the ones it keeps.
  static int PlanIndexOf(const CalendarDate& date);
  /// The pool of the day's answers, and the pool an answer belongs to.
  static int PoolOf(const CalendarDate& date);
  static int PoolOfAnswer(const std::string& answer);

  /// Builds what the day's stage is searched in (a few milliseconds, once per pool), so that a
  /// caller can spread the work: this now, the stage a frame later.
  void Prepare(const CalendarDate& date) { PoolIndex(PoolOf(date)); }
  bool Prepared(const CalendarDate& date) const { return poolIndices.count(PoolOf(date)) > 0; }
  /// One step towards the day: its pool's index, or one day before it in its block (their
  /// answers are all it needs of them). True once only the day itself is left to make, a
  /// block's worth of layouts spread over as many calls.
  bool PrepareStep(const CalendarDate& date);
  /// The day's stage; nothing if the bank cannot make one (a bank far smaller than ours).
  std::optional<Stage> Make(const CalendarDate& date);
  /// The day's two documents.
  std::optional<StageTexts> Documents(const CalendarDate& date);

 private:
  /// The stage of `day` when `earlier` holds the answers of the days before it in its block.
  std::optional<Stage> MakeDay(int day, const std::vector<std::string>& earlier);
  /// Adds the answers of the days before `day` in its block to `earlier`, making each day not
  /// made yet; with `oneStep` it stops after making one and says false (true once all are known).
  bool GatherEarlier(int day, std::vector<std::string>& earlier, bool oneStep);
  const WordIndex& PoolIndex(int pool);

  const WordBank& bank;
  std::vector<int> poolOfEntry;                           // per listing
  std::map<int, std::unique_ptr<WordIndex>> poolIndices;  // built when first needed
  std::map<int, std::vector<std::string>> answersOfDay;   // of the days made so far
};

}  // namespace wb
