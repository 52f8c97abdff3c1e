#pragma once
#include <cstdint>

namespace _1CodeBase::GameLogic::Enemies {

// What a sword fights: the sword decides how much it deals, the target takes it.
class IDamageable {
 public:
  virtual ~IDamageable() = default;
  virtual int32_t Health() const = 0;
  virtual void SetHealth(int32_t value) = 0;
  virtual void ReceiveHit(int32_t damage) = 0;
};

}  // namespace _1CodeBase::GameLogic::Enemies
