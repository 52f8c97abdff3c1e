// Laying the whole track of one level: the level object made from the level template, then its
// generator, with a seeded random; at level indices 0, 10 and 50 (a player there has finished at
// least that many runs, plus the hand-made first run).
#include <benchmark/benchmark.h>

#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/GameLogic/LevelLogic/ProceduralLevelGenerator.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MergeTable.h"
#include "1CodeBase/Infrastructure/AssetManagement/AssetAddress.h"
#include "Assets/Assets.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"

namespace {

namespace LevelLogic = _1CodeBase::GameLogic::LevelLogic;

void BM_GenerateLevel(benchmark::State& state) {
  const int index = static_cast<int>(state.range(0));
  engine::Log::SetStderrEnabled(false);
  // The function runs anew for each argument and repetition, so the catalogue and resources are
  // emptied before the assets are registered again.
  engine::AssetCatalogue::Instance().Clear();
  engine::Resources::Clear();
  Assets::RegisterAll();
  engine::Engine engine;
  // The manager's template is loaded just to reach the level template it refers to. The manager
  // that takes part in the benchmark is a separate object, created below.
  auto* managerTemplate = dynamic_cast<engine::ObjectTemplate*>(engine::AssetCatalogue::Instance().LoadNow(
      _1CodeBase::Infrastructure::AssetManagement::AssetAddress::LevelManagerPath));
  const engine::ObjectTemplate& levelTemplate =
      *managerTemplate->Root().GetComponent<LevelLogic::LevelManager>()->ProceduralLevelPrefab;
  auto& managerObject = engine::SceneObject::Create("LevelManager");
  auto& manager = managerObject.AddComponent<LevelLogic::LevelManager>();
  // The argument 10 gives 11 completed runs: the hand-made one and ten generated ones.
  manager.SetRunsCompleted(index + 1);
  auto& table = managerObject.AddComponent<_1CodeBase::GameLogic::MergeTableLogic::MergeTable>();
  uint32_t seed = 1;
  std::size_t placed = 0;
  for (auto _ : state) {
    // Seeds run 1, 2, 3 and so on from the same start in each repetition, so the tracks vary
    // within a repetition but the sequence repeats between them.
    engine::Random::InitState(seed++);
    auto& object = engine::Instantiate(levelTemplate);
    auto* level = object.GetComponent<LevelLogic::Level>();
    // The index is set first because Initialize receives this level.
    level->Index = index;
    object.GetComponent<LevelLogic::ProceduralLevelGenerator>()->Initialize(manager, table, *level);
    placed = object.FindChild("GatesHolder")->Children().size();
    // Destroying the level and stepping one frame afterwards stay outside the measured time, and
    // levels do not pile up between iterations.
    state.PauseTiming();
    engine::DestroyNow(object);
    engine.Step(1.0f / 60.0f);
    state.ResumeTiming();
  }
  // The count comes from the last track laid; it is not an average over the iterations.
  state.counters["gates"] = static_cast<double>(placed);
  engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_GenerateLevel)->Arg(0)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
