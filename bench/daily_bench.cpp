// What the stage of the day costs the game: reading the word bank (once a run), building the
// index of one pool of answers (once per pool a run), and making one day's stage, for the first
// day of a block (no day before it to make) and for the last (the nine before it in its block
// made first, their answers only kept). Each iteration takes another date, so no one lucky day
// stands for all.
#include <benchmark/benchmark.h>

#include "wordgen/DailyStage.h"

namespace wb {
namespace {

const WordBank& Bank() {
  static const WordBank bank = WordBank::Load(std::string(WB_SOURCE_DIR) + "/content/words");
  return bank;
}

// A date at `position` in its block, a different block (of the same pool) each time.
CalendarDate DateAt(int iteration, int position) {
  const int firstOfBlock = (CalendarDate{2027, 1, 1}.DayNumber() / DailyStage::BLOCK_DAYS + 1) * DailyStage::BLOCK_DAYS;
  return CalendarDate::FromDayNumber(firstOfBlock + (iteration % 52) * DailyStage::BLOCK_DAYS * DailyStage::POOLS +
                                     position);
}

void BM_DailyPrepare(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    DailyStage maker(Bank());
    maker.Prepare(DateAt(i++, 0));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DailyPrepare)->Unit(benchmark::kMillisecond);

void BM_DailyStage(benchmark::State& state) {
  const int position = static_cast<int>(state.range(0));
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto maker = std::make_unique<DailyStage>(Bank());
    const CalendarDate date = DateAt(i++, position);
    maker->Prepare(date);
    state.ResumeTiming();
    auto documents = maker->Documents(date);
    if (!documents) state.SkipWithError("no stage for the day");
    benchmark::DoNotOptimize(documents);
    state.PauseTiming();
    maker.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DailyStage)->Arg(0)->Arg(DailyStage::BLOCK_DAYS - 1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wb
