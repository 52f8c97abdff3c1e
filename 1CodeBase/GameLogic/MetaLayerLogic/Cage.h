/*
 * Holds one cage's unlock flag, income and scene references. Construct must run before the first
 * frame, and Unlock then opens the cage at a later time; the wallet is borrowed and has to outlive
 * a running payout.
 */
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace _1CodeBase::GameLogic::PlayerLogic {
class Wallet;
}

namespace _1CodeBase::GameLogic::MetaLayerLogic {

// One cage of the meta layer: locked bars, or an open cage with its income per minute.
class Cage : public engine::Component {
 public:
  static constexpr float kInPlayPayoutDelay = 60.0f;

  void Construct(PlayerLogic::Wallet& wallet, bool isUnlocked, int32_t incomePerMinute,
                 const engine::ObjectTemplate* bossTemplate);
  void Unlock();

  int32_t IncomePerMinute() const { return _incomePerMinute; }
  bool IsUnlocked() const { return _isUnlocked; }
  // Changes the flag alone; the bars and texts keep their look until Unlock refreshes them.
  void SetIsUnlocked(bool value) { _isUnlocked = value; }

  engine::Ref<engine::ui::Text> UnlockConditionText;
  engine::Ref<engine::ui::Text> IncomeText;
  engine::Ref<engine::SceneObject> _bossSpawnPosition;
  engine::Ref<engine::SceneObject> _incomeSection;
  engine::Ref<engine::SceneObject> _cage;

 protected:
  void OnFirstFrame() override;

 private:
  void UpdateTexts();

  int32_t _incomePerMinute = 0;
  bool _isUnlocked = false;
  // Null until Construct, in which case no payout starts.
  PlayerLogic::Wallet* _wallet = nullptr;
};

}  // namespace _1CodeBase::GameLogic::MetaLayerLogic
