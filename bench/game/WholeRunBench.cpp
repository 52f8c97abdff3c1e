// One whole run, headless: from the press on START through the generated track, steered by a
// swaying touch, the finish and the end-of-run screen, whose reward is declined, back to the merge
// table. Reported as a multiple of real time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

#include "1CodeBase/GameLogic/MergeTableLogic/MaterialSlot.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MergeTable.h"
#include "1CodeBase/GameLogic/MergeTableLogic/TableMaterial.h"
#include "1CodeBase/Infrastructure/Factories/IGameFactory.h"
#include "1CodeBase/Infrastructure/StateManagement/GameStateMachine.h"
#include "1CodeBase/Infrastructure/StateManagement/States/LevelState.h"
#include "1CodeBase/Infrastructure/StateManagement/States/MergeTableState.h"
#include "engine/camera/Camera.h"
#include "engine/di/ProjectContext.h"
#include "engine/input/Devices.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "harness/GameHarness.h"

namespace {

using namespace _1CodeBase;
using engine::input::Devices;
using engine::input::PointerDevice;
using forgerun::testing::GameHarness;
namespace States = Infrastructure::StateManagement::States;

// The answer is false until a project context exists, so this can be polled while the game is
// still booting. A current state of another type, or none, makes the cast null and gives false
// too.
template <typename TState>
bool IsIn(GameHarness& game) {
  if (!engine::di::ProjectContext::Exists()) return false;
  return dynamic_cast<TState*>(game.Container().Resolve<Infrastructure::StateManagement::GameStateMachine>().CurrentState());
}

// Walks the persistent scene depth first, parents before children, and returns the first active
// object of that name, or null. An inactive object ends the walk of its whole branch.
engine::SceneObject* Active(GameHarness& game, const std::string& name) {
  engine::SceneObject* found = nullptr;
  std::function<void(engine::SceneObject&)> walk = [&](engine::SceneObject& o) {
    if (found || !o.ActiveInHierarchy()) return;
    if (o.Name() == name) found = &o;
    for (auto& child : o.Children()) walk(*child);
  };
  for (auto& root : game.Engine().PersistentScene().Roots()) walk(*root);
  return found;
}

// Calls the button's click handler directly, without going through a pointer device. A missing or
// inactive object, one without a button and a button that is not interactable all end in the same
// exception.
void Press(GameHarness& game, const std::string& name) {
  auto* object = Active(game, name);
  auto* button = object ? object->GetComponent<engine::ui::Button>() : nullptr;
  if (!button || !button->IsInteractable()) throw std::runtime_error(name + " cannot be pressed");
  engine::ui::PointerEventData left;
  button->OnPointerClick(left);
}

// Needs a main camera. The depth from the projection is dropped.
glm::vec2 OnScreen(const engine::SceneObject& o) {
  const glm::vec3 s = engine::Camera::Main()->WorldToScreen(o.GetTransform().Position());
  return {s.x, s.y};
}

// Turns an exhausted frame budget into an exception, so a stuck game ends the benchmark with the
// name of the step it missed.
void Until(GameHarness& game, const std::function<bool()>& done, int frames, const char* what) {
  if (!game.StepUntil(done, frames)) throw std::runtime_error(std::string(what) + " not reached");
}

// A fresh game at the merge table with the tutorial's blade in the sword, START unlocked.
void ReadyToStart(GameHarness& game) {
  game.Boot();
  // Being in the state is not enough: the button must be active as well. The 600 frames allow ten
  // simulated seconds.
  Until(game, [&] { return IsIn<States::MergeTableState>(game) && Active(game, "StartButton"); }, 600, "the merge table");
  game.Step(5);
  auto& table = *game.Container().Resolve<Infrastructure::Factories::IGameFactory>().MergeTable();
  // Two purchases, because the merge below reads entries 0 and 1 of the table.
  table.BuyMaterial();
  table.BuyMaterial();
  game.Step(30);
  auto* a = table.MaterialsOnTable[0]->GetComponent<GameLogic::MergeTableLogic::TableMaterial>();
  auto* b = table.MaterialsOnTable[1]->GetComponent<GameLogic::MergeTableLogic::TableMaterial>();
  table.MergeMaterials(a, b, true);
  game.Step(5);
  // The material is looked up again instead of through a or b, since the merge has changed the
  // table in between.
  const glm::vec2 from = OnScreen(*table.MaterialsOnTable[0]), to = OnScreen(table.SwordSlots[0]->Object());
  Devices::Move(PointerDevice::Touchscreen, from);
  Devices::Press(PointerDevice::Touchscreen, from);
  // Drags over 20 frames, half-way at i = 10. Each pass steps before it moves the touch, so the
  // final position still needs the step after the loop before the release.
  for (int i = 1; i <= 20; ++i) {
    game.Step();
    Devices::Move(PointerDevice::Touchscreen, glm::mix(from, to, static_cast<float>(i) / 20.0f));
  }
  game.Step();
  Devices::Release(PointerDevice::Touchscreen, to);
  game.Step(30);
}

void BM_WholeRun(benchmark::State& state) {
  double simulated = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<GameHarness>();
    ReadyToStart(*game);
    state.ResumeTiming();

    // Counts the frames of the timed part; boot and preparation are left out here just as they are
    // left out of the timing.
    int frames = 0;
    auto step = [&](int n) {
      game->Step(n);
      frames += n;
    };
    Press(*game, "StartButton");
    step(240);  // the level's target shows first
    glm::vec2 touch{540.0f, 900.0f};
    Devices::Move(PointerDevice::Touchscreen, touch);
    Devices::Press(PointerDevice::Touchscreen, touch);
    // Sway the crowd left and right until the end-of-run screen offers its decline.
    while (!Active(*game, "NoThanksButton")) {
      // The touch swings between x = 300 and x = 780, one full sway taking about 314 frames, or
      // 5.2 seconds. The first pass has frames = 240, where the sine of 4.8 is about -1, so the
      // touch starts near the left end.
      touch.x = 540.0f + 240.0f * std::sin(static_cast<float>(frames) * 0.02f);
      Devices::Move(PointerDevice::Touchscreen, touch);
      step(1);
      if (frames > 20000) throw std::runtime_error("the run did not end");
    }
    Devices::Release(PointerDevice::Touchscreen, touch);
    Press(*game, "NoThanksButton");
    while (!IsIn<States::MergeTableState>(*game)) {
      step(1);
      // The count continues from the run, which leaves at least 5000 frames for the way back.
      if (frames > 25000) throw std::runtime_error("the merge table did not come back");
    }
    simulated += frames / 60.0;  // the harness steps 1/60 s frames

    state.PauseTiming();
    // Destroyed by hand while the timer is paused; at the end of the scope it would be counted in
    // the measured time.
    game.reset();
    state.ResumeTiming();
  }
  // A rate is divided by the elapsed time, which UseRealTime makes wall time: 120 simulated
  // seconds in 2 real ones report 60. The second counter is the simulated length of an average
  // run.
  state.counters["x_realtime"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["sim_s"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeRun)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
