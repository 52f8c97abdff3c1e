#pragma once
#include <cstdint>

namespace _1CodeBase::StaticData {

// What an enchantment book multiplies.
enum class EffectType : int32_t {
  Income = 0,
  Damage = 1,
  Health = 2,
};

}  // namespace _1CodeBase::StaticData
