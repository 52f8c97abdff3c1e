#pragma once
#include "1CodeBase/GameLogic/EnchantmentBooksLogic/EnchantmentBook.h"
#include "engine/core/Component.h"
#include "engine/events/Event.h"

#include <memory>
#include <vector>

namespace _1CodeBase::GameLogic::EnchantmentBooksLogic {

// The player's books; so far their list (empty until the books are built) and the two events
// the merge table hears.
class EnchantmentBooks : public engine::Component {
 public:
  EnchantmentBooks() = default;
  // The books are run-time state: a copy starts without them.
  EnchantmentBooks(const EnchantmentBooks& other) : engine::Component(other) {}

  const std::vector<std::unique_ptr<EnchantmentBook>>& EnchantmentBooksList() const { return _books; }

  inline static engine::StaticEvent<EnchantmentBook*> OnEnchantmentBookEquipped;
  inline static engine::StaticEvent<EnchantmentBook*> OnEnchantmentBookUpgraded;

 private:
  std::vector<std::unique_ptr<EnchantmentBook>> _books;
};

}  // namespace _1CodeBase::GameLogic::EnchantmentBooksLogic
