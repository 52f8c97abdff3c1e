// A headless start of a fresh data directory up to the merge table: the engine started, the
// seven states passed, the world and every screen built.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "1CodeBase/Infrastructure/StateManagement/GameStateMachine.h"
#include "1CodeBase/Infrastructure/StateManagement/States/MergeTableState.h"
#include "engine/camera/Camera.h"
#include "engine/di/ProjectContext.h"
#include "engine/time/Time.h"
#include "harness/GameHarness.h"

namespace {

using _1CodeBase::Infrastructure::StateManagement::GameStateMachine;

bool EveryScreenBuilt(forgerun::testing::GameHarness& game) {
  if (!engine::di::ProjectContext::Exists()) return false;
  auto* state = game.Container().Resolve<GameStateMachine>().CurrentState();
  if (!dynamic_cast<_1CodeBase::Infrastructure::StateManagement::States::MergeTableState*>(state)) return false;
  auto* camera = engine::Camera::Main();
  if (!camera || !camera->Object().FindChild("MergeInputController")) return false;
  for (auto& root : game.Engine().PersistentScene().Roots())
    if (root->Name() == "----- UIROOT -----") return root->Children().size() == 10;  // nine screens and the event system
  return false;
}

void BM_BootToMergeTable(benchmark::State& state) {
  for (auto _ : state) {
    forgerun::testing::GameHarness game;
    game.Boot();
    if (!game.StepUntil([&] { return EveryScreenBuilt(game); }, 600)) throw std::runtime_error("the boot did not finish");
    benchmark::DoNotOptimize(engine::Time::FrameCount());
  }
}
BENCHMARK(BM_BootToMergeTable)->Unit(benchmark::kMillisecond);

}  // namespace
