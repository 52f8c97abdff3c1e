#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "1CodeBase/GameLogic/FinishLogic/VoxelDestructiblePart.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"

namespace _1CodeBase::GameLogic::LevelLogic {
class Level;
}

namespace _1CodeBase::GameLogic::FinishLogic {

// A boss of destructible parts. It dies at 30 % of its initial health or when every critical part
// is gone, and then collapses. Each part keeps an entry of its own (id, critical flag, destroyed),
// so parts whose objects are already gone are still counted and saved.
class Boss : public engine::Component {
 public:
  int32_t InitialHealth = 0;
  int32_t Health = 0;
  bool IsAlive = true;
  float _collapseStepDelay = 0.05f;
  std::shared_ptr<engine::ObjectTemplate> _bossDeathEffect;
  std::vector<engine::Ref<VoxelDestructiblePart>> _destructibleParts;

  engine::Event<> OnBossHit;
  engine::Event<> OnBossDeath;
  engine::Event<int32_t> OnHealthChange;

  void SetInitialHealth();
  void SetPartsHealth();
  void SetHealth(int32_t value);
  void ReceiveHit(int32_t damage);
  void CheckCriticalParts();
  void CollapseBoss();
  std::vector<std::string> CollectDestroyedPartIds() const;
  void RestoreDestroyedParts(const std::vector<std::string>* ids);
  void ValidateState(LevelLogic::Level* level);

  // Called by a part as it is destroyed.
  void OnPartDestroyed(const VoxelDestructiblePart& part);
  int32_t HealthPerPart() const { return _healthPerPart; }
  int32_t PartCount() const { return static_cast<int32_t>(_parts.size()); }
  // Health at or below which the boss dies.
  int32_t DeathThreshold() const;

 protected:
  void OnWake() override;
  void OnFirstFrame() override;
  void OnDisabled() override { _levelStarted.Reset(); }

 private:
  struct PartEntry {
    engine::Ref<VoxelDestructiblePart> part;
    std::string id;
    bool critical = false;
    bool destroyed = false;
  };
  void FillParts();
  void OnDeath();
  bool EntryDestroyed(const PartEntry& e) const;

  int32_t _healthPerPart = 0;
  int32_t _initialCriticalPartCount = 0;
  bool _deathRaised = false;
  std::vector<PartEntry> _parts;
  engine::Subscription _levelStarted;
};

}  // namespace _1CodeBase::GameLogic::FinishLogic
