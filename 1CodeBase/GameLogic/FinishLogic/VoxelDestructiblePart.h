#pragma once
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace _1CodeBase::GameLogic::FinishLogic {

class Boss;

// One block of a boss.
class VoxelDestructiblePart : public engine::Component {
 public:
  engine::Ref<FinishLogic::Boss> Boss;
  int32_t Health = 0;
  bool _isCriticalPart = false;
  std::string _persistentId;
  float _disableDelay = 1.0f;
  bool IsDestroyed = false;

  bool IsCritical() const { return _isCriticalPart; }
  const std::string& PersistentId() const { return _persistentId; }

  void Init(FinishLogic::Boss& boss, int32_t initialHealth);
  void OnHit(int32_t damage);
  void SetDestroyedSilently();
  // Brings a part back (the boss's validation at level start).
  void Revive();

 private:
  void Flash();
  void Destroyed();
  glm::vec4 _originalColor{1.0f};
};

class BossHealthScaler {
 public:
  // ceil(swordDamage x targetSwords x 0.7), the product taken wide; saturates.
  static int32_t GetInitialHp(int32_t swordDamage, int32_t targetSwords);
};

// Marks the boss templates; no behaviour.
class BossAnimation : public engine::Component {};

}  // namespace _1CodeBase::GameLogic::FinishLogic
