// How long making and checking the whole stage catalogue takes.
#include <benchmark/benchmark.h>

#include "stagegen/CatalogueFolder.h"
#include "wordgen/StageGenerator.h"
#include "wordgen/StageValidator.h"

namespace wb {
namespace {

const WordBank& Bank() {
  static const WordBank bank = WordBank::Load(std::string(WB_SOURCE_DIR) + "/content/words");
  return bank;
}

void BM_LoadWordBank(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(WordBank::Load(std::string(WB_SOURCE_DIR) + "/content/words"));
}
BENCHMARK(BM_LoadWordBank)->Unit(benchmark::kMillisecond);

void BM_GenerateCatalogue(benchmark::State& state) {
  for (auto _ : state) {
    StageGenerator generator(Bank(), StageGenerator::DEFAULT_SEED);
    std::string error;
    auto stages = generator.GenerateCatalogue(StageGenerator::DEFAULT_COUNT, error);
    if (!stages) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(stages);
  }
  state.SetItemsProcessed(state.iterations() * StageGenerator::DEFAULT_COUNT);
}
BENCHMARK(BM_GenerateCatalogue)->Unit(benchmark::kMillisecond);

void BM_ValidateShippedCatalogue(benchmark::State& state) {
  LoadedCatalogue catalogue = CatalogueFolder::Load(std::string(WB_SOURCE_DIR) + "/content/stages");
  for (auto _ : state) {
    std::size_t violations = 0;
    std::vector<std::pair<int, const Stage*>> readable;
    for (int i = 0; i < static_cast<int>(catalogue.stages.size()); ++i) {
      if (!catalogue.stages[i]) continue;
      violations += StageValidator::CheckStage(i, *catalogue.stages[i]).size();
      readable.push_back({i, &*catalogue.stages[i]});
    }
    violations += StageValidator::CheckCatalogue(readable, static_cast<int>(catalogue.stages.size()), {}).size();
    benchmark::DoNotOptimize(violations);
  }
}
BENCHMARK(BM_ValidateShippedCatalogue)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wb
