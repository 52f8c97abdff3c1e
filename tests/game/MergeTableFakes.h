/*
 * Lets the merge table and the code around it run without loading data, showing ads or building
 * real screens. The fake game factory hands out pointers that the test sets, the static data fake
 * hands out its own editable configuration, and the ads fake calls back before the request
 * returns, so a test can check the outcome on its next line. Asynchronous methods complete without
 * doing work. The two screen factories differ in whether the mode states find screen objects to
 * switch.
 */
#pragma once
// What the merge table needs around it, as fakes: a configuration, a world factory and an ads
// service that records its requests.
#include <functional>
#include <vector>

#include "1CodeBase/GameLogic/EnchantmentBooksLogic/EnchantmentBooks.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MergeTable.h"
#include "1CodeBase/GameLogic/PlayerLogic/FinishCrosshair.h"
#include "1CodeBase/GameLogic/PlayerLogic/Player.h"
#include "1CodeBase/GameLogic/PlayerLogic/PlayerMovement.h"
#include "1CodeBase/GameLogic/PlayerLogic/PlayerWeapons.h"
#include "1CodeBase/GameLogic/SwordLogic/Weapon.h"
#include "1CodeBase/GameLogic/PlayerLogic/Wallet.h"
#include "1CodeBase/Infrastructure/Factories/IGameFactory.h"
#include "1CodeBase/Services/Ads/IAdsService.h"
#include "1CodeBase/Services/StaticData/IStaticDataService.h"
#include "1CodeBase/Infrastructure/UI/ILoadingPanel.h"
#include "1CodeBase/UI/Services/Factory/IUIFactory.h"

namespace merge_test {

using namespace _1CodeBase;

// Only the merge table and book configurations exist here. The other getters answer null, so code
// that reads those through this fake has to cope with null.
class FakeStaticData : public Services::StaticData::IStaticDataService {
 public:
  // Handed out by address, so a test's edit is seen by whoever reads through the pointer later.
  // The fake must outlive those readers.
  StaticData::MergeTableStaticData config;
  void Load() override {}
  const StaticData::EnemyStaticData* ForEnemy(int32_t) const override { return nullptr; }
  const StaticData::IncomeStaticData* IncomeConfig() const override { return nullptr; }
  const StaticData::PlayerStaticData* PlayerConfig() const override { return nullptr; }
  const StaticData::MetaLayerStaticData* MetaLayerConfig() const override { return nullptr; }
  const StaticData::FinishStaticData* FinishConfig() const override { return nullptr; }
  const StaticData::DailyCalendarStaticData* DailyCalendarConfig() const override { return nullptr; }
  const StaticData::MergeTableStaticData* MergeTableConfig() const override { return &config; }
  const EnchantmentBookConfigMap& EnchantmentBookConfigs() const override { return books; }

  // Empty until a test adds entries; the getter returns this map by reference.
  EnchantmentBookConfigMap books;
};

class FakeGameFactory : public Infrastructure::Factories::IGameFactory {
 public:
  // The factory does not own what these pointers refer to. Each getter answers null until its
  // field is set, so the fields must be filled before code asks for them.
  GameLogic::MergeTableLogic::MergeTable* table = nullptr;
  GameLogic::LevelLogic::LevelManager* levelManager = nullptr;
  GameLogic::PlayerLogic::Wallet* wallet = nullptr;
  GameLogic::MergeTableLogic::MergeTable* MergeTable() const override { return table; }
  GameLogic::LevelLogic::LevelManager* LevelManager() const override { return levelManager; }
  GameLogic::PlayerLogic::Wallet* Wallet() const override { return wallet; }
  GameLogic::PlayerLogic::Player* player = nullptr;
  GameLogic::PlayerLogic::Player* Player() const override { return player; }
  // A player with books and nothing else: what the merge-table state reads of it.
  void MakeBarePlayer() {
    // The scene object is created through the engine and only pointed to from here. A second call
    // makes another object and moves the pointer to it, without removing the first.
    auto& object = engine::SceneObject::Create("Player");
    player = &object.AddComponent<GameLogic::PlayerLogic::Player>();
    // The books component has to be linked by hand: adding it to the same object does not fill the
    // player's field.
    player->EnchantmentBooks = &object.AddComponent<GameLogic::EnchantmentBooksLogic::EnchantmentBooks>();
  }
  GameLogic::MetaLayerLogic::MetaLayer* MetaLayer() const override { return nullptr; }
  // The co_return is what turns the body into a coroutine that yields a finished piece of work. An
  // empty body would return no task at all.
  engine::Task<> WarmUp() override { co_return; }
  engine::Task<> InitializeGame() override { co_return; }
  engine::Task<> CreateLevelManager() override { co_return; }
  void CleanUp() override {}
};

// Interstitials end at once; a rewarded request ends with `reward`.
class RecordingAds : public Services::Ads::IAdsService {
 public:
  // Read at the moment of each request, so a test can refuse one ad and grant the next by changing
  // it between clicks.
  bool reward = true;
  int interstitials = 0;
  std::vector<Services::Ads::RewardedAdTypes> rewarded;
  void ShowInterstitial(std::function<void()> closed) override {
    // Counted before the callback, so code that runs inside it already sees this request.
    ++interstitials;
    // Calling an empty std::function throws, hence the check. The callback runs inside this call,
    // so whatever the caller does after the request happens after the ad has closed.
    if (closed) closed();
  }
  void ShowRewardedAd(std::function<void(bool)> closed, Services::Ads::RewardedAdTypes type) override {
    // Recorded whether or not the reward is granted: a refused request followed by a granted one
    // leaves two entries.
    rewarded.push_back(type);
    if (closed) closed(reward);
  }
};

// Builds nothing: every screen getter answers null.
class NullUIFactory : public _1CodeBase::UI::Services::Factory::IUIFactory {
 public:
  engine::Task<> CreateUIElements(GameLogic::MergeTableLogic::MergeTable*, GameLogic::LevelLogic::LevelManager*) override { co_return; }
  void CreateCurrencyCanvas() override {}
  engine::Task<> CreateMergeTableCanvas(GameLogic::MergeTableLogic::MergeTable*, GameLogic::LevelLogic::LevelManager*) override { co_return; }
  void CreateSettingsCanvas() override {}
  engine::Task<> CreateLevelCanvas() override { co_return; }
  void CreateDailyCalendarCanvas() override {}
  void CreateTutorialCanvas() override {}
  void CreateMergeInputController() override {}
  engine::SceneObject* LevelManagerCanvas() const override { return nullptr; }
  // The setters drop their argument, so the matching getter still answers null afterwards.
  void SetLevelManagerCanvas(engine::SceneObject*) override {}
  engine::SceneObject* LevelCanvas() const override { return nullptr; }
  void SetLevelCanvas(engine::SceneObject*) override {}
  engine::SceneObject* EnchantmentBooksCanvas() const override { return nullptr; }
  void SetEnchantmentBooksCanvas(engine::SceneObject*) override {}
  engine::SceneObject* MergeTableCanvas() const override { return nullptr; }
  void SetMergeTableCanvas(engine::SceneObject*) override {}
  engine::SceneObject* MetaLayerCanvas() const override { return nullptr; }
  void SetMetaLayerCanvas(engine::SceneObject*) override {}
  engine::SceneObject* DailyCalendarCanvas() const override { return nullptr; }
  void SetDailyCalendarCanvas(engine::SceneObject*) override {}
};

// The four screens the mode states switch, as empty objects made on first use.
class BareScreensUIFactory : public NullUIFactory {
 public:
  engine::SceneObject* LevelManagerCanvas() const override { return Made(_levelPath, "LevelManager_Canvas"); }
  engine::SceneObject* EnchantmentBooksCanvas() const override { return Made(_books, "EnchantmentBooks_Canvas"); }
  engine::SceneObject* MergeTableCanvas() const override { return Made(_table, "MergeTable_Canvas"); }
  engine::SceneObject* MetaLayerCanvas() const override { return Made(_cages, "MetaLayer_Canvas"); }

 private:
  static engine::SceneObject* Made(engine::Ref<engine::SceneObject>& screen, const char* name) {
    // Later calls return the object made by the first, so a state that shows a screen and a test
    // that looks at it mean the same object.
    if (!screen) screen = &engine::SceneObject::Create(name);
    return screen.Get();
  }
  // Mutable because the getters are const in the interface yet have to remember what they create.
  mutable engine::Ref<engine::SceneObject> _levelPath, _books, _table, _cages;
};

class NullLoadingPanel : public Infrastructure::UI::ILoadingPanel {
 public:
  void Show() override {}
  void Hide() override {}
};

}  // namespace merge_test
