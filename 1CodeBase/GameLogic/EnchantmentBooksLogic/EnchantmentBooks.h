#pragma once
#include <memory>
#include <vector>

#include "1CodeBase/GameLogic/EnchantmentBooksLogic/EnchantmentBook.h"
#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace _1CodeBase::GameLogic::EnchantmentBooksLogic {

// The player's books in level order, and the two events the merge table hears. Building them
// from configuration and save, equipping and writing the record come with the books themselves.
class EnchantmentBooks : public engine::Component {
 public:
  inline static engine::StaticEvent<EnchantmentBook*> OnEnchantmentBookEquipped;
  inline static engine::StaticEvent<EnchantmentBook*> OnEnchantmentBookUpgraded;

  std::vector<std::shared_ptr<EnchantmentBook>> EnchantmentBooksList;

  // The books record is not written yet.
  void SaveData() {}
};

}  // namespace _1CodeBase::GameLogic::EnchantmentBooksLogic
