#pragma once
#include "1CodeBase/GameLogic/EnchantmentBooksLogic/EnchantmentBook.h"
#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace _1CodeBase::GameLogic::EnchantmentBooksLogic {

// The player's books; only the two events the merge table hears so far.
class EnchantmentBooks : public engine::Component {
 public:
  inline static engine::StaticEvent<EnchantmentBooks, EnchantmentBook*> OnEnchantmentBookEquipped;
  inline static engine::StaticEvent<EnchantmentBooks, EnchantmentBook*> OnEnchantmentBookUpgraded;
};

}  // namespace _1CodeBase::GameLogic::EnchantmentBooksLogic
