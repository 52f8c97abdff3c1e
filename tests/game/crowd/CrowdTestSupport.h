#pragma once
// A run's world without the rest of the game: the player from its template, the merge table from
// its template holding a saved sword, a level manager behind a small game factory, editable configuration, and
// one physics step per frame.
#include "game/MergeTableFakes.h"
#include "1CodeBase/GameLogic/EnchantmentBooksLogic/EnchantmentBooks.h"
#include "1CodeBase/GameLogic/FinishLogic/Finish.h"
#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MergeTable.h"
#include "1CodeBase/GameLogic/MergeTableLogic/TableWeapon.h"
#include "1CodeBase/GameLogic/PlayerLogic/FinishCrosshair.h"
#include "1CodeBase/GameLogic/PlayerLogic/Player.h"
#include "1CodeBase/GameLogic/PlayerLogic/PlayerMovement.h"
#include "1CodeBase/GameLogic/PlayerLogic/PlayerWeapons.h"
#include "1CodeBase/Data/EnchantmentBooksData.h"
#include "1CodeBase/GameLogic/EnchantmentBooksLogic/EnchantmentBook.h"
#include "1CodeBase/GameLogic/PlayerLogic/Wallet.h"
#include "1CodeBase/StaticData/EnchantmentBookStaticData.h"
#include "1CodeBase/GameLogic/PlayerLogic/WeaponPool.h"
#include "1CodeBase/GameLogic/SwordLogic/Weapon.h"
#include "1CodeBase/Infrastructure/AssetManagement/AssetAddress.h"
#include "1CodeBase/Infrastructure/Factories/IGameFactory.h"
#include "1CodeBase/Services/SaveLoad/ISaveLoadService.h"
#include "1CodeBase/Services/Input/IInputService.h"
#include "1CodeBase/Services/StaticData/IStaticDataService.h"
#include "Assets/Infrastructure/PhysicsLayers.h"
#include "Assets/Player/PlayerTemplates.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Engine.h"
#include "engine/input/Devices.h"
#include "engine/ui/PointerFeed.h"
#include "engine/physics/Physics.h"
#include "game/EventAccess.h"
#include "harness/GameHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace crowd_test {

using namespace _1CodeBase::GameLogic;
using _1CodeBase::Infrastructure::Factories::IGameFactory;
using _1CodeBase::Services::StaticData::IStaticDataService;
using _1CodeBase::StaticData::EnemyStaticData;
using _1CodeBase::StaticData::FinishStaticData;
using _1CodeBase::StaticData::IncomeStaticData;

// The game world as the tests build it.
using FakeGameFactory = merge_test::FakeGameFactory;

// A book as the books' list builds it from its configuration and the save record.
inline std::unique_ptr<EnchantmentBooksLogic::EnchantmentBook> MakeBook(PlayerLogic::Wallet& wallet,
                                                                        _1CodeBase::StaticData::EffectType type,
                                                                        float base, float step = 0.0f,
                                                                        int32_t stars = 0, bool equipped = false) {
  _1CodeBase::StaticData::EnchantmentBookStaticData config;
  config.Level = 1;
  config.EffectType = type;
  config.BaseEffectMultiplier = base;
  config.EffectMultiplierStep = step;
  _1CodeBase::Data::EnchantmentBooksData data;
  data.EnchantmentBookStars = {stars};
  auto book = std::make_unique<EnchantmentBooksLogic::EnchantmentBook>(config, true, 0.0f, data, wallet);
  book->SetIsEquipped(equipped);
  return book;
}

// Configuration the test edits in place.
class FakeStaticData : public IStaticDataService {
 public:
  FinishStaticData finish;
  IncomeStaticData income;
  std::map<int32_t, EnemyStaticData> enemies;

  void Load() override {}
  const EnemyStaticData* ForEnemy(int32_t level) const override {
    auto it = enemies.find(level);
    return it == enemies.end() ? nullptr : &it->second;
  }
  const IncomeStaticData* IncomeConfig() const override { return &income; }
  const _1CodeBase::StaticData::PlayerStaticData* PlayerConfig() const override { return nullptr; }
  const _1CodeBase::StaticData::MetaLayerStaticData* MetaLayerConfig() const override { return nullptr; }
  const FinishStaticData* FinishConfig() const override { return &finish; }
  const _1CodeBase::StaticData::DailyCalendarStaticData* DailyCalendarConfig() const override { return nullptr; }
  const _1CodeBase::StaticData::MergeTableStaticData* MergeTableConfig() const override { return nullptr; }
  const EnchantmentBookConfigMap& EnchantmentBookConfigs() const override { return _books; }

 private:
  EnchantmentBookConfigMap _books;
};

class CrowdWorld : public ::testing::Test {
 protected:
  explicit CrowdWorld(float frameDelta = engine::TimeState::kFixedDeltaTime) : game(Options(frameDelta)) {
    engine::Physics::ResetSettings();
    Assets::PhysicsLayers::Register();  // the reset forgot the game's layers
    // A finger or key left down by an earlier test would hide this test's presses.
    engine::input::Devices::Reset();
    engine::ui::PointerInput::Clear();
    game.Container().Resolve<IStaticDataService>().Load();
    levelManager = &engine::SceneObject::Create("LevelManager").AddComponent<LevelLogic::LevelManager>();
    factory.levelManager = levelManager;
    ForgeSword(0, 0, 0);
    level = &engine::SceneObject::Create("Level").AddComponent<LevelLogic::Level>();
  }
  ~CrowdWorld() override {
    engine::input::Devices::Reset();
    engine::ui::PointerInput::Clear();
    engine::Physics::ResetSettings();
  }

  static forgerun::testing::GameHarness::Options Options(float frameDelta) {
    forgerun::testing::GameHarness::Options o;
    o.frameDelta = frameDelta;
    return o;
  }

  // The player from its template, constructed as the game world builds it; `edit` runs on the
  // copy before it wakes (pool size, speeds).
  PlayerLogic::Player& MakePlayer(const std::function<void(engine::SceneObject&)>& edit = {}) {
    auto& input = game.Container().Resolve<_1CodeBase::Services::Input::IInputService>();
    engine::InstantiateOptions options;
    // Where the game world puts it: its swords stand on the track.
    options.position = game.Container().Resolve<IStaticDataService>().PlayerConfig()->InitialPlayerPosition;
    options.beforeWake = [&](engine::SceneObject& o) {
      o.GetComponent<PlayerLogic::PlayerMovement>()->Construct(input);
      if (edit) edit(o);
    };
    engine::SceneObject& o = engine::Instantiate(*Assets::Player::PlayerTemplate(), options);
    player = o.GetComponent<PlayerLogic::Player>();
    crowd = o.GetComponent<PlayerLogic::PlayerWeapons>();
    pool = o.GetComponent<PlayerLogic::WeaponPool>();
    movement = o.GetComponent<PlayerLogic::PlayerMovement>();
    player->Construct(nullptr, &staticData, &factory, mergeTable, nullptr);
    return *player;
  }

  // The merge table from its template, filled from a save holding a sword of these slot levels
  // (0: the slot is empty), as at a start of the game; replaces the table made before.
  void ForgeSword(int32_t blade, int32_t holder, int32_t handle) {
    if (mergeTable) engine::DestroyNow(mergeTable->Object());
    auto& saveLoad = game.Container().Resolve<_1CodeBase::Services::SaveLoad::ISaveLoadService>();
    auto& record = saveLoad.MergeTableData();
    record = {};
    const int32_t levels[] = {blade, holder, handle};
    for (int32_t slot = 0; slot < 3; ++slot) {
      if (levels[slot] == 0) continue;
      record.SwordLevels.push_back(levels[slot]);
      record.SwordSlotIndexes.push_back(slot);
    }
    auto* tableTemplate = dynamic_cast<engine::ObjectTemplate*>(engine::AssetCatalogue::Instance().LoadNow(
        _1CodeBase::Infrastructure::AssetManagement::AssetAddress::MergeTablePath));
    ASSERT_NE(tableTemplate, nullptr);
    tableWallet = std::make_unique<PlayerLogic::Wallet>(saveLoad);
    factory.wallet = tableWallet.get();
    mergeTable = engine::Instantiate(*tableTemplate).GetComponent<MergeTableLogic::MergeTable>();
    factory.table = mergeTable;
    mergeTable->Construct(*tableWallet, saveLoad, game.Container().Resolve<IStaticDataService>(), factory);
    mergeTable->Initialize();
    tableWeapon = mergeTable->TableWeapon.Get();
    ASSERT_EQ(tableWeapon->BladeLevel(), blade);
    ASSERT_EQ(tableWeapon->HolderLevel(), holder);
    ASSERT_EQ(tableWeapon->HandleLevel(), handle);
  }

  // The books announce an equip and a bought star (the books' own operations raise these).
  static void BookEquipped(EnchantmentBooksLogic::EnchantmentBook& book) {
    EnchantmentBooksLogic::EnchantmentBooksTestAccess::Equipped(book);
  }
  static void BookUpgraded(EnchantmentBooksLogic::EnchantmentBook& book) {
    EnchantmentBooksLogic::EnchantmentBooksTestAccess::Upgraded(book);
  }
  // A run starts: the leader at once, the pool one sword per frame.
  void StartRun() { level->StartLevel(); }
  // The level manager starts the run, as its StartCurrentLevel does.
  void StartRunThroughTheLevelManager() {
    // This manager loaded no level of its own: it announces itself, and the run's level starts
    // in its place before the target counts as shown.
    const bool shown = levelManager->WasCurrentLevelTargetShown();
    levelManager->StartCurrentLevel();
    levelManager->SetWasCurrentLevelTargetShown(shown);
    level->StartLevel();
    levelManager->SetWasCurrentLevelTargetShown(true);
  }
  // The crowd grown to n swords (the pool serves what it has not built yet).
  void GrowTo(std::size_t n) {
    while (crowd->Weapons.size() < n && crowd->AddWeapon()) {
    }
  }
  SwordLogic::Weapon& Leader() const { return *crowd->WeaponScripts.front(); }

  forgerun::testing::GameHarness game;
  FakeGameFactory factory;
  FakeStaticData staticData;
  std::unique_ptr<PlayerLogic::Wallet> tableWallet;
  MergeTableLogic::MergeTable* mergeTable = nullptr;
  MergeTableLogic::TableWeapon* tableWeapon = nullptr;
  LevelLogic::LevelManager* levelManager = nullptr;
  LevelLogic::Level* level = nullptr;
  PlayerLogic::Player* player = nullptr;
  PlayerLogic::PlayerWeapons* crowd = nullptr;
  PlayerLogic::WeaponPool* pool = nullptr;
  PlayerLogic::PlayerMovement* movement = nullptr;
};

}  // namespace crowd_test
