#pragma once
// What the merge table needs around it, as fakes: a configuration, a world factory and an ads
// service that records its requests.
#include <functional>
#include <vector>

#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MergeTable.h"
#include "1CodeBase/GameLogic/PlayerLogic/Wallet.h"
#include "1CodeBase/Infrastructure/Factories/IGameFactory.h"
#include "1CodeBase/Services/Ads/IAdsService.h"
#include "1CodeBase/Services/StaticData/IStaticDataService.h"

namespace merge_test {

using namespace _1CodeBase;

class FakeStaticData : public Services::StaticData::IStaticDataService {
 public:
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

  EnchantmentBookConfigMap books;
};

class FakeGameFactory : public Infrastructure::Factories::IGameFactory {
 public:
  GameLogic::MergeTableLogic::MergeTable* table = nullptr;
  GameLogic::LevelLogic::LevelManager* levelManager = nullptr;
  GameLogic::PlayerLogic::Wallet* wallet = nullptr;
  GameLogic::MergeTableLogic::MergeTable* MergeTable() const override { return table; }
  GameLogic::LevelLogic::LevelManager* LevelManager() const override { return levelManager; }
  GameLogic::PlayerLogic::Wallet* Wallet() const override { return wallet; }
  GameLogic::MetaLayerLogic::MetaLayer* MetaLayer() const override { return nullptr; }
  GameLogic::PlayerLogic::Player* Player() const override { return nullptr; }
  engine::Task<> WarmUp() override { co_return; }
  void CleanUp() override {}
};

// Interstitials end at once; a rewarded request ends with `reward`.
class RecordingAds : public Services::Ads::IAdsService {
 public:
  bool reward = true;
  int interstitials = 0;
  std::vector<Services::Ads::RewardedAdTypes> rewarded;
  void ShowInterstitial(std::function<void()> closed) override {
    ++interstitials;
    if (closed) closed();
  }
  void ShowRewardedAd(std::function<void(bool)> closed, Services::Ads::RewardedAdTypes type) override {
    rewarded.push_back(type);
    if (closed) closed(reward);
  }
};

}  // namespace merge_test
