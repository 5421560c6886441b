// Saving and loading the snapshot table at its largest: one snapshot for each of 160 stages,
// every one a played stage with its blocks and the 90 cell states.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "persistence/SaveController.h"
#include "persistence/StageController.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"

namespace wb {
namespace {

constexpr int STAGES = 160;
constexpr int BLOCKS = 14;

std::shared_ptr<SaveData> PlayedSnapshot(int stage) {
  auto data = std::make_shared<SaveData>();
  data->elapsedTime = 12.345f + static_cast<float>(stage);
  data->gameMode = stage % 2 ? GameMode::NonCheck : GameMode::Check;
  std::vector<PuzzleFitData> fits;
  for (int b = 0; b < BLOCKS; ++b) {
    PuzzleFitData fit = PuzzleFitData::BasicData(b, 1 + b % 5);
    if (b % 3 == 0)
      for (std::size_t k = 0; k < fit.boardIndices.size(); ++k) fit.boardIndices[k] = Index{static_cast<int>(k), b % 9};
    if (b % 4 == 0) fit.boardStates[0] = LetterBoardCS::Hint;
    fits.push_back(std::move(fit));
  }
  data->puzzleFitDatas = std::move(fits);
  std::vector<LetterBoardCS> board(90, LetterBoardCS::None);
  for (int i = 0; i < 90; i += 7) board[static_cast<std::size_t>(i)] = LetterBoardCS::Hide;
  data->boardStates = std::move(board);
  return data;
}

// Never touch a player's saves: every benchmark works in a temporary data folder of its own.
class ScratchFolder {
 public:
  ScratchFolder() : previous_(DataFolder::Root()) {
    path_ = std::filesystem::temp_directory_path() / ("wordblocks-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path_);
    DataFolder::SetRoot(path_);
    Log::SetEcho(false);
  }
  ~ScratchFolder() {
    DataFolder::SetRoot(previous_);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

void FillTable(SaveController& store) {
  store.Initialize();
  for (int stage = 0; stage < STAGES; ++stage) store.SetSaveData(stage, PlayedSnapshot(stage));
}

// One store: serialise all 160, encipher, replace the file.
void BM_SaveSnapshotTable(benchmark::State& state) {
  ScratchFolder folder;
  SaveController store;
  FillTable(store);
  auto snapshot = PlayedSnapshot(0);
  for (auto _ : state) store.SetSaveData(0, snapshot);
  state.SetBytesProcessed(
      static_cast<int64_t>(state.iterations()) *
      static_cast<int64_t>(std::filesystem::file_size(DataFolder::PathOf(SaveController::FILE_NAME))));
}
BENCHMARK(BM_SaveSnapshotTable)->Unit(benchmark::kMillisecond);

// The budget of a store: one snapshot store (serialise the table, encipher, replace the file
// atomically) against writing the very bytes it wrote, in turns in one run so the machine's
// noise falls on all alike. Two baselines: a raw write flushed to the disk (open, write,
// fsync, close of the one file), and the same bytes through the data folder's atomic replace
// (a temporary file flushed, renamed, the folder flushed), the part of a store that is the
// file system's. Reports the medians and the store's ratio to each. The argument is the
// number of snapshots in the table (a player has a few; 160 is every stage at once).
void BM_SnapshotStoreAgainstRawWrite(benchmark::State& state) {
  ScratchFolder folder;
  SaveController store;
  store.Initialize();
  for (int stage = 0; stage < state.range(0); ++stage) store.SetSaveData(stage, PlayedSnapshot(stage));
  // As a start finds the table: the stores that follow change one snapshot, the one played.
  store.Load();
  auto snapshot = PlayedSnapshot(0);
  const std::string raw = DataFolder::PathOf("raw-write.bin").string();
  std::vector<double> stores, writes, replaces;
  auto seconds = [](auto start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  int turn = 0;
  for (auto _ : state) {
    const std::string bytes = *DataFolder::Read(SaveController::FILE_NAME);  // read outside the timing
    auto timeStore = [&] {
      auto start = std::chrono::steady_clock::now();
      store.SetSaveData(0, snapshot);
      stores.push_back(seconds(start));
    };
    auto timeRawWrite = [&] {
      auto start = std::chrono::steady_clock::now();
      std::FILE* f = std::fopen(raw.c_str(), "wb");
      std::fwrite(bytes.data(), 1, bytes.size(), f);
      std::fflush(f);
      ::fsync(::fileno(f));
      std::fclose(f);
      writes.push_back(seconds(start));
    };
    auto timeReplace = [&] {
      auto start = std::chrono::steady_clock::now();
      DataFolder::Write("replace.bin", bytes);
      replaces.push_back(seconds(start));
    };
    // Each of the three goes first in turn.
    const std::function<void()> order[3][3] = {{timeStore, timeRawWrite, timeReplace},
                                               {timeRawWrite, timeReplace, timeStore},
                                               {timeReplace, timeStore, timeRawWrite}};
    for (const auto& step : order[turn++ % 3]) step();
    state.SetIterationTime(stores.back() + writes.back() + replaces.back());
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  const double store_ = median(stores), write_ = median(writes), replace_ = median(replaces);
  state.counters["store_us"] = store_ * 1e6;
  state.counters["raw_write_us"] = write_ * 1e6;
  state.counters["replace_us"] = replace_ * 1e6;
  state.counters["ratio"] = write_ > 0 ? store_ / write_ : 0;  // the store against the raw write
  state.counters["ratio_replace"] = replace_ > 0 ? store_ / replace_ : 0;
  state.counters["bytes"] =
      static_cast<double>(std::filesystem::file_size(DataFolder::PathOf(SaveController::FILE_NAME)));
}
BENCHMARK(BM_SnapshotStoreAgainstRawWrite)
    ->UseManualTime()
    ->Iterations(300)
    ->Arg(STAGES)
    ->Arg(10)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

// Start-up: read and decipher all 160, read the one snapshot of the stage the start opens.
void BM_LoadSnapshotTable(benchmark::State& state) {
  ScratchFolder folder;
  {
    SaveController store;
    FillTable(store);
  }
  SaveController store;
  for (auto _ : state) {
    store.Load();
    std::shared_ptr<SaveData> opened;
    benchmark::DoNotOptimize(store.GetSaveData(20, opened));
  }
}
BENCHMARK(BM_LoadSnapshotTable)->Unit(benchmark::kMillisecond);

// The JSON part alone, to tell it from the cipher and the disk.
void BM_SnapshotTableJson(benchmark::State& state) {
  SaveTable table;
  for (int stage = 0; stage < STAGES; ++stage) table[stage] = PlayedSnapshot(stage);
  for (auto _ : state) {
    auto read = savedata::FromJson(savedata::ToJson(table));
    benchmark::DoNotOptimize(read);
  }
}
BENCHMARK(BM_SnapshotTableJson)->Unit(benchmark::kMillisecond);

// The progress file of a finished catalogue: 160 records.
void BM_SaveAndLoadProgress(benchmark::State& state) {
  ScratchFolder folder;
  std::vector<TextResource> documents(STAGES, TextResource{"stage", "doc"});
  StageController stages;
  stages.SetStageDatas(documents, documents);
  stages.Initialize();
  for (int stage = 0; stage < STAGES; ++stage)
    stages.SetProgressData(stage, ProgressData(true, stage % 2 == 0, stage % 4));
  for (auto _ : state) {
    stages.SetProgressData(7, ProgressData(true, true, 3));
    stages.LoadProgressDatas();
    benchmark::DoNotOptimize(stages.LastUnlockStage());
  }
}
BENCHMARK(BM_SaveAndLoadProgress)->Unit(benchmark::kMillisecond);

// Start-up with a progress file of N records (a damaged or hostile file may hold any number):
// the load must grow in step with N, and so must the save that writes them all back.
void BM_LoadProgressRecords(benchmark::State& state) {
  ScratchFolder folder;
  const int records = static_cast<int>(state.range(0));
  std::vector<TextResource> documents(STAGES, TextResource{"stage", "doc"});
  {
    StageController stages;
    stages.SetStageDatas(documents, documents);
    stages.Initialize();
    for (int stage = 0; stage + 1 < records; ++stage) stages.GetProgressData(records - stage);
    stages.SetProgressData(0, ProgressData(true, true, 3));
  }
  StageController stages;
  stages.SetStageDatas(documents, documents);
  for (auto _ : state) {
    stages.Initialize();
    stages.Save();
    benchmark::DoNotOptimize(stages.ProgressDatas()->Size());
  }
  state.SetComplexityN(records);
}
BENCHMARK(BM_LoadProgressRecords)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 16)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
}  // namespace wb
