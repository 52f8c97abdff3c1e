// Save-file costs the game pays on its events: one atomic merge-table save (a run start, focus loss)
// and the nine loads of the start-up.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "1CodeBase/Services/SaveLoad/SaveLoadService.h"
#include "engine/storage/TemporaryDataDirectory.h"
#include "tests/game/SaveTestSupport.h"

namespace {

using _1CodeBase::Services::SaveLoad::SaveLoadService;

using TempDataDir = engine::TemporaryDataDirectory;

// A full table: nine materials, three swords, gift boxes and a long stack.
_1CodeBase::Data::MergeTableData FullTable() {
  _1CodeBase::Data::MergeTableData d;
  for (int i = 1; i <= 9; ++i) {
    d.MaterialLevels.push_back(i);
    d.MaterialSlotIndexes.push_back(i);
  }
  d.SwordLevels = {7, 8, 9};
  d.SwordSlotIndexes = {0, 1, 2};
  d.GiftBoxes = {0, 1, 2, 1};
  // Twenty stack entries, whose two values both cycle 0, 1, 2, so entry 4 is {1, 1}.
  for (int i = 0; i < 20; ++i) d.ItemsStack.push_back({i % 3, i % 3});
  d.MaterialsBought = 4;
  d.CurrentMaterialLevel = 6;
  d.MaxUnlockedMaterialLevel = 10;
  d.AvailableMergeCount = 53;
  return d;
}

void BM_SaveMergeTableRecord(benchmark::State& state) {
  // Declared before the service and therefore destroyed after it, so the directory outlasts the
  // saves.
  TempDataDir dir;
  SaveLoadService service;
  const auto table = FullTable();
  for (auto _ : state) service.SaveMergeTableData(table);
}
BENCHMARK(BM_SaveMergeTableRecord)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_LoadAllNineRecords(benchmark::State& state) {
  TempDataDir dir;
  {
    // The writer has its own scope: it is gone before the timing begins, and the loop reads
    // through other service objects.
    SaveLoadService writer;
    save_test::SaveAllSamples(writer);
    // Comes after the samples, so the full table is the one the loop loads, whatever table the
    // samples hold.
    writer.SaveMergeTableData(FullTable());
  }
  for (auto _ : state) {
    // A new service in each pass keeps a pass from reusing what an earlier object held. Its
    // construction and destruction are part of the measured time.
    SaveLoadService service;
    // C++ leaves the order of calls within this sum open, so no load may depend on another. One
    // load returning false brings the sum to 8, which marks the benchmark as failed.
    int loaded = service.LoadWalletData() + service.LoadMergeTableData() + service.LoadLevelManagerData() +
                 service.LoadFinishRecordData() + service.LoadDailyCalendarData() + service.LoadSettingsData() +
                 service.LoadTutorialsData() + service.LoadEnchantmentBooksData() + service.LoadMetaLayerData();
    if (loaded != 9) state.SkipWithError("a record did not load");
    benchmark::DoNotOptimize(service);
  }
}
BENCHMARK(BM_LoadAllNineRecords)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
