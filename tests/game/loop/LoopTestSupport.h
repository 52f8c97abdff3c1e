#pragma once
// Shared pieces of the loop's screen tests: a recording ads service whose answers the test gives,
// a game factory that hands out what the test built, and a screen made from its template.
#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/GameLogic/EnchantmentBooksLogic/EnchantmentBooks.h"
#include "1CodeBase/GameLogic/PlayerLogic/FinishCrosshair.h"
#include "1CodeBase/GameLogic/PlayerLogic/Player.h"
#include "1CodeBase/GameLogic/PlayerLogic/PlayerMovement.h"
#include "1CodeBase/GameLogic/PlayerLogic/PlayerWeapons.h"
#include "1CodeBase/GameLogic/SwordLogic/Weapon.h"
#include "1CodeBase/Infrastructure/Factories/IGameFactory.h"
#include "1CodeBase/Services/Ads/IAdsService.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "harness/GameHarness.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace forgerun::testing::loop {

namespace Ads = _1CodeBase::Services::Ads;

class FakeAdsService : public Ads::IAdsService {
 public:
  struct Rewarded {
    std::function<void(bool)> callback;
    Ads::RewardedAdTypes type;
  };
  std::vector<std::function<void()>> interstitials;
  std::vector<Rewarded> rewarded;

  void ShowInterstitial(std::function<void()> onClosed) override { interstitials.push_back(std::move(onClosed)); }
  void ShowRewardedAd(std::function<void(bool)> onClosed, Ads::RewardedAdTypes type) override {
    rewarded.push_back({std::move(onClosed), type});
  }
  // Answers the oldest open request of each kind.
  void CloseInterstitial() {
    auto cb = interstitials.front();
    interstitials.erase(interstitials.begin());
    if (cb) cb();
  }
  void AnswerRewarded(bool earned, std::size_t index = 0) {
    auto cb = rewarded[index].callback;
    if (cb) cb(earned);
  }
};

class FakeGameFactory : public _1CodeBase::Infrastructure::Factories::IGameFactory {
 public:
  engine::Ref<_1CodeBase::GameLogic::PlayerLogic::Player> player;
  engine::Ref<_1CodeBase::GameLogic::LevelLogic::LevelManager> levelManager;

  _1CodeBase::GameLogic::PlayerLogic::Player* Player() const override { return player.Get(); }
  _1CodeBase::GameLogic::LevelLogic::LevelManager* LevelManager() const override { return levelManager.Get(); }
  _1CodeBase::GameLogic::MergeTableLogic::MergeTable* MergeTable() const override { return nullptr; }
  _1CodeBase::GameLogic::PlayerLogic::Wallet* Wallet() const override { return nullptr; }
  _1CodeBase::GameLogic::MetaLayerLogic::MetaLayer* MetaLayer() const override { return nullptr; }
  engine::Task<> WarmUp() override { co_return; }
  void CleanUp() override {}
  engine::Task<> InitializeGame() override { co_return; }
  engine::Task<> CreateLevelManager() override { co_return; }
};

inline engine::SceneObject& Instantiate(const std::shared_ptr<engine::ObjectTemplate>& screen) {
  return engine::Instantiate(*screen);
}

// The object of that name at the end of a slash-separated path below root.
inline engine::SceneObject& Find(engine::SceneObject& root, const std::string& path) {
  engine::SceneObject* at = &root;
  std::size_t start = 0;
  while (at && start <= path.size()) {
    const auto end = path.find('/', start);
    at = at->FindChild(path.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  if (!at) throw std::runtime_error("no object at " + path);
  return *at;
}

// A real click; a button that is off takes none.
inline void Click(engine::ui::Button* button) {
  engine::ui::PointerEventData left;
  button->OnPointerClick(left);
}

}  // namespace forgerun::testing::loop
