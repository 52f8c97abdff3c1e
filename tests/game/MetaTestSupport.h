/*
 * Replaces the services and world objects around the meta progression with fakes that a test fills
 * in by hand, and plays level runs without a real level. The static data and the game factory
 * return what the test stored in them, the ad service records requests and holds back rewarded
 * results, and the two run helpers create a level, end it and destroy it. The fakes do not own the
 * world objects given to them, so the test has to keep those alive for as long as they are used.
 */
#pragma once
// Stand-ins for the services and the world factory that the meta-progression objects are built with.
#include <functional>
#include <memory>
#include <vector>

#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelFinishUI.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MergeTable.h"
#include "1CodeBase/GameLogic/PlayerLogic/Wallet.h"
#include "1CodeBase/Infrastructure/Factories/IGameFactory.h"
#include "1CodeBase/Services/Ads/IAdsService.h"
#include "1CodeBase/Services/StaticData/IStaticDataService.h"
#include "engine/core/Engine.h"
#include "game/EventAccess.h"
#include "engine/core/SceneObject.h"

namespace forgerun::testing {

// Only the meta-layer configuration and the books have content; the other lookups return null, so
// code under test that needs one of them needs a different fake.
class FakeStaticData : public _1CodeBase::Services::StaticData::IStaticDataService {
 public:
  using BookConfig = _1CodeBase::StaticData::EnchantmentBookStaticData;

  void Load() override {}
  const _1CodeBase::StaticData::EnemyStaticData* ForEnemy(int32_t) const override { return nullptr; }
  const _1CodeBase::StaticData::IncomeStaticData* IncomeConfig() const override { return nullptr; }
  const _1CodeBase::StaticData::PlayerStaticData* PlayerConfig() const override { return nullptr; }
  // Points at the public member, so a test can edit the values in place, before building the
  // objects that read them.
  const _1CodeBase::StaticData::MetaLayerStaticData* MetaLayerConfig() const override { return &metaLayer; }
  const _1CodeBase::StaticData::FinishStaticData* FinishConfig() const override { return nullptr; }
  const _1CodeBase::StaticData::DailyCalendarStaticData* DailyCalendarConfig() const override { return nullptr; }
  const _1CodeBase::StaticData::MergeTableStaticData* MergeTableConfig() const override { return nullptr; }
  const EnchantmentBookConfigMap& EnchantmentBookConfigs() const override { return _books; }

  // Adds a configuration with fixed prices and multipliers and returns it for further changes. The
  // multipliers 1.5 and 0.25 are exact in binary floating point, so sums of them can be compared
  // exactly.
  BookConfig& AddBook(int32_t level, _1CodeBase::StaticData::EffectType type = _1CodeBase::StaticData::EffectType::Income,
                      int32_t rarity = 0) {
    auto& config = *_owned.emplace_back(std::make_unique<BookConfig>());
    config.Level = level;
    config.EffectType = type;
    config.Rarity = rarity;
    config.BaseEffectMultiplier = 1.5f;
    config.EffectMultiplierStep = 0.25f;
    config.BaseUpgradePrice = 100;
    config.UpgradePriceStep = 50;
    // A second book of the same level replaces the first in the map. The first stays in _owned, so
    // references to it remain valid.
    _books[level] = &config;
    return config;
  }

  _1CodeBase::StaticData::MetaLayerStaticData metaLayer;

 private:
  // Held through unique_ptr so that the addresses in _books survive when this vector grows.
  std::vector<std::unique_ptr<BookConfig>> _owned;
  EnchantmentBookConfigMap _books;
};

// The getters return the public pointers below, which stay null until the test sets them. Setting
// one again takes effect at the next call.
class FakeGameFactory : public _1CodeBase::Infrastructure::Factories::IGameFactory {
 public:
  // The asynchronous operations have empty bodies: nothing is created, so a test assigns the
  // objects itself.
  engine::Task<> WarmUp() override { co_return; }
  void CleanUp() override {}
  _1CodeBase::GameLogic::PlayerLogic::Player* Player() const override { return nullptr; }
  engine::Task<> InitializeGame() override { co_return; }
  engine::Task<> CreateLevelManager() override { co_return; }
  _1CodeBase::GameLogic::PlayerLogic::Wallet* Wallet() const override { return wallet; }
  _1CodeBase::GameLogic::MergeTableLogic::MergeTable* MergeTable() const override { return mergeTable; }
  _1CodeBase::GameLogic::MetaLayerLogic::MetaLayer* MetaLayer() const override { return metaLayer; }
  _1CodeBase::GameLogic::LevelLogic::LevelManager* LevelManager() const override { return levelManager; }

  _1CodeBase::GameLogic::PlayerLogic::Wallet* wallet = nullptr;
  _1CodeBase::GameLogic::MergeTableLogic::MergeTable* mergeTable = nullptr;
  _1CodeBase::GameLogic::MetaLayerLogic::MetaLayer* metaLayer = nullptr;
  _1CodeBase::GameLogic::LevelLogic::LevelManager* levelManager = nullptr;
};

// Interstitials close at once; rewarded ads wait for the test to finish them.
class FakeAds : public _1CodeBase::Services::Ads::IAdsService {
 public:
  void ShowInterstitial(std::function<void()> onClosed) override {
    // Counted before the callback runs, so a callback that reads the counter already sees this ad.
    // The callback runs inside this call, not in a later frame.
    ++interstitials;
    if (onClosed) onClosed();
  }
  void ShowRewardedAd(std::function<void(bool)> onClosed, _1CodeBase::Services::Ads::RewardedAdTypes type) override {
    rewardedTypes.push_back(type);
    pending.push_back(std::move(onClosed));
  }
  // Gives the same outcome to every waiting ad, in the order they were requested.
  void FinishRewarded(bool rewarded) {
    // The list is taken out first because a callback may ask for another ad. That one lands in the
    // fresh list and waits for the next call, and the loop is not disturbed by the growth.
    auto callbacks = std::move(pending);
    pending.clear();
    for (auto& c : callbacks)
      if (c) c(rewarded);
  }

  int interstitials = 0;
  // Keeps the full history of requests; FinishRewarded empties only the waiting callbacks.
  std::vector<_1CodeBase::Services::Ads::RewardedAdTypes> rewardedTypes;
  std::vector<std::function<void(bool)>> pending;
};

// A run played to its end through the level's own operations: a won normal level crosses the
// finish and enters the next stage, a won boss level kills its boss, a lost one ends by death.
inline void FinishRun(bool isBoss, bool completed) {
  engine::SceneObject& o = engine::SceneObject::Create("Level");
  auto& level = o.AddComponent<_1CodeBase::GameLogic::LevelLogic::Level>();
  // The kind of level is set before any operation that ends the run, so whatever reacts to the end
  // sees the right one.
  level.IsBossLevel = isBoss;
  if (completed) {
    if (isBoss) level.OnBossDeath();
    else level.OnFinishEntered();
  }
  // Runs for wins and losses alike. A lost run reaches it without either of the winning
  // operations, so FinishRun(true, false) is a boss level that was not completed.
  level.OnLevelFinish();
  engine::DestroyNow(o);
}

// A run ended and its end-of-run panel hidden.
inline void FinishRunAndHide(bool isBoss = false, bool completed = true) {
  engine::SceneObject& o = engine::SceneObject::Create("Level");
  auto& level = o.AddComponent<_1CodeBase::GameLogic::LevelLogic::Level>();
  level.IsBossLevel = isBoss;
  // Sets the result directly instead of playing the operations that FinishRun uses; with the
  // default arguments it is a won normal level.
  level.SetIsCompleted(completed);
  // The level is passed while it still exists and is destroyed only afterwards.
  _1CodeBase::GameLogic::LevelLogic::LevelFinishUITestAccess::HidePanel(&level);
  engine::DestroyNow(o);
}

}  // namespace forgerun::testing
