#pragma once
#include <memory>
#include <vector>

#include "1CodeBase/GameLogic/EnchantmentBooksLogic/EnchantmentBook.h"
#include "engine/core/Component.h"

namespace _1CodeBase::GameLogic::EnchantmentBooksLogic {

// The player's books in level order. Building them from configuration and save, equipping and
// writing the record come with the books themselves.
class EnchantmentBooks : public engine::Component {
 public:
  std::vector<std::shared_ptr<EnchantmentBook>> EnchantmentBooksList;

  void SaveData() {}
};

}  // namespace _1CodeBase::GameLogic::EnchantmentBooksLogic
