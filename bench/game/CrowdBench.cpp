// One frame of play with the full crowd of 51 swords on a generated level (its gates change the
// count as the run goes on), the crowd alone, and the building of the sword pool. Allocations are counted over the steady frames.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "tests/game/MergeTableFakes.h"
#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/GameLogic/LevelLogic/ProceduralLevelGenerator.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MergeTable.h"
#include "1CodeBase/GameLogic/MergeTableLogic/TableWeapon.h"
#include "1CodeBase/GameLogic/PlayerLogic/Player.h"
#include "1CodeBase/GameLogic/PlayerLogic/PlayerMovement.h"
#include "1CodeBase/GameLogic/PlayerLogic/PlayerWeapons.h"
#include "1CodeBase/GameLogic/PlayerLogic/WeaponPool.h"
#include "1CodeBase/GameLogic/SwordLogic/Weapon.h"
#include "1CodeBase/Infrastructure/Factories/IGameFactory.h"
#include "1CodeBase/Infrastructure/AssetManagement/AssetAddress.h"
#include "1CodeBase/Services/Input/InputService.h"
#include "Assets/Infrastructure/PhysicsLayers.h"
#include "Assets/Assets.h"
#include "Assets/Player/PlayerTemplates.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/input/Devices.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/random/Random.h"

namespace {

std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace _1CodeBase::GameLogic;

struct World {
  static constexpr float kFrame = 1.0f / 60.0f;

  World() {
    engine::Log::SetStderrEnabled(false);
    ::engine::Resources::Clear();
    engine::Physics::ResetSettings();
    Assets::PhysicsLayers::Register();  // the reset forgot the game's layers
    engine = std::make_unique<::engine::Engine>();
    Assets::RegisterAll();  // the catalogue is the engine's own
    input = std::make_unique<_1CodeBase::Services::Input::InputService>();
    auto& table = ::engine::SceneObject::Create("MergeTable");
    mergeTable = &table.AddComponent<MergeTableLogic::MergeTable>();
    mergeTable->TableWeapon = &table.CreateChild("TableWeapon").AddComponent<MergeTableLogic::TableWeapon>();
    factory.levelManager = &::engine::SceneObject::Create("LevelManager").AddComponent<LevelLogic::LevelManager>();
    level = &::engine::SceneObject::Create("Level").AddComponent<LevelLogic::Level>();
    ::engine::InstantiateOptions options;
    options.position = glm::vec3(0.0f, Assets::Player::PlayerStandHeight, 0.0f);
    options.beforeWake = [this](::engine::SceneObject& o) {
      o.GetComponent<PlayerLogic::PlayerMovement>()->Construct(*input);
    };
    auto& o = ::engine::Instantiate(*Assets::Player::PlayerTemplate(), options);
    player = o.GetComponent<PlayerLogic::Player>();
    crowd = o.GetComponent<PlayerLogic::PlayerWeapons>();
    pool = o.GetComponent<PlayerLogic::WeaponPool>();
    player->Construct(nullptr, nullptr, &factory, mergeTable, nullptr);
  }
  ~World() {
    engine.reset();
    ::engine::input::Devices::Reset();
    ::engine::Physics::ResetSettings();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->Step(kFrame);
  }

  // A level laid by the level template's generator, with a seeded random, for a player past
  // `runs` runs: its gates, sliceables, anvils, enemies, pickups and finish are the game's own.
  void LayGeneratedLevel(int runs, uint32_t seed) {
    auto* managerTemplate = dynamic_cast<::engine::ObjectTemplate*>(::engine::AssetCatalogue::Instance().LoadNow(
        _1CodeBase::Infrastructure::AssetManagement::AssetAddress::LevelManagerPath));
    const auto& levelTemplate = *managerTemplate->Root().GetComponent<LevelLogic::LevelManager>()->ProceduralLevelPrefab;
    factory.levelManager->SetRunsCompleted(runs);
    ::engine::Random::InitState(seed);
    ::engine::DestroyNow(level->Object());
    auto& object = ::engine::Instantiate(levelTemplate);
    level = object.GetComponent<LevelLogic::Level>();
    level->Index = runs;
    object.GetComponent<LevelLogic::ProceduralLevelGenerator>()->Initialize(*factory.levelManager, *mergeTable, *level);
  }

  // The run started, the pool built, the crowd full and running.
  void StartFullRun() {
    level->StartLevel();
    Step(55);
    while (crowd->AddWeapon()) {
    }
    ::engine::input::Devices::Press(::engine::input::PointerDevice::Touchscreen, {500, 900});
    Step(30);  // the pop-ins and the start settle
  }

  std::unique_ptr<::engine::Engine> engine;
  std::unique_ptr<_1CodeBase::Services::Input::InputService> input;
  merge_test::FakeGameFactory factory;
  MergeTableLogic::MergeTable* mergeTable = nullptr;
  LevelLogic::Level* level = nullptr;
  PlayerLogic::Player* player = nullptr;
  PlayerLogic::PlayerWeapons* crowd = nullptr;
  PlayerLogic::WeaponPool* pool = nullptr;
};

void BM_CrowdFrame(benchmark::State& state) {
  World world;
  world.LayGeneratedLevel(6, 1);
  world.StartFullRun();
  if (world.crowd->Weapons.size() < 40) state.SkipWithError("the crowd is not full");
  long frames = 0;
  g_allocations = 0;
  for (auto _ : state) {
    g_counting = true;
    world.Step();
    g_counting = false;
    ++frames;
  }
  state.counters["swords"] = static_cast<double>(world.crowd->Weapons.size());
  // How far the run got into the level by the end.
  state.counters["z"] = world.player->GetTransform().Position().z;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(g_allocations.load()) / static_cast<double>(frames) : 0.0;
}
// Fifteen seconds of play per repetition, through the first part of the level; the median over
// repetitions.
BENCHMARK(BM_CrowdFrame)->Unit(benchmark::kMicrosecond)->Iterations(900)->Repetitions(5)->ReportAggregatesOnly(true);

// The crowd alone on an empty track: what the sword logic, the formation and the tweens cost.
void BM_CrowdFrameEmptyTrack(benchmark::State& state) {
  World world;
  world.StartFullRun();
  long frames = 0;
  g_allocations = 0;
  for (auto _ : state) {
    g_counting = true;
    world.Step();
    g_counting = false;
    ++frames;
  }
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(g_allocations.load()) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_CrowdFrameEmptyTrack)->Unit(benchmark::kMicrosecond)->Iterations(60)->Repetitions(15)->ReportAggregatesOnly(true);

void BM_PoolBuild(benchmark::State& state) {
  World world;
  world.level->StartLevel();
  world.Step(60);
  auto prefab = world.crowd->_weaponPrefab;
  for (auto _ : state) {
    // Every sword in one go: the first frame's wait is the only one.
    world.pool->InitializePoolAsync(&world.factory, world.crowd, 0, 0, 0, 0, prefab, 1.0f, 1.0f, 50);
    world.Step();
    state.PauseTiming();
    if (world.pool->Count() != 50) state.SkipWithError("the pool is not full");
    world.pool->ClearPool();
    world.Step();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PoolBuild)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
