/*
 * Owns the books and acts as the link between them, the save and the listeners. Construct must
 * come before use; from then on a call on a book is enough, since its events lead back here.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "1CodeBase/GameLogic/EnchantmentBooksLogic/EnchantmentBook.h"
#include "1CodeBase/Services/StaticData/IStaticDataService.h"
#include "engine/core/Component.h"
#include "engine/events/Subscription.h"

namespace _1CodeBase::Services::SaveLoad {
class ISaveLoadService;
}

namespace _1CodeBase::GameLogic::EnchantmentBooksLogic {

// The player's books: built from configuration and save, one equipped at a time.
class EnchantmentBooks : public engine::Component {
 public:
  EnchantmentBooks() = default;
  // Books and subscriptions are run-time state: a copy starts without them.
  EnchantmentBooks(const EnchantmentBooks& other) : engine::Component(other) {}

  void Construct(Services::SaveLoad::ISaveLoadService& saveLoadService,
                 Services::StaticData::IStaticDataService& staticDataService, PlayerLogic::Wallet& wallet);

  // Runs when a book raises OnEquipped. Called directly, it leaves that book's own IsEquipped flag
  // unchanged, so go through EnchantmentBook::Equip.
  void EquipEnchantmentBook(EnchantmentBook& book);
  // Writes the whole state of all books, not just the one that changed.
  void SaveData();

  // In level order.
  const std::vector<std::unique_ptr<EnchantmentBook>>& EnchantmentBooksList() const { return _books; }
  // The book of that level, or null.
  EnchantmentBook* FindBook(int32_t level) const;
  int32_t EquippedEnchantmentBookLevel() const { return _equippedEnchantmentBookLevel; }

  engine::Event<> OnBookCompleted;
  engine::Event<EnchantmentBooks&> OnEnchantmentBookListUpdated;
  inline static engine::StaticEvent<EnchantmentBook&> OnEnchantmentBookEquipped;
  inline static engine::StaticEvent<EnchantmentBook&> OnEnchantmentBookUpgraded;

 protected:
  void OnFocusChanged(bool hasFocus) override;

 private:
  void OnCalendarBookClaimed(int32_t level);

  std::vector<std::unique_ptr<EnchantmentBook>> _books;
  // A level, not a position in _books; 0 means none.
  int32_t _equippedEnchantmentBookLevel = 0;
  Services::StaticData::IStaticDataService::EnchantmentBookConfigMap _enchantmentBooksConfigs;
  Services::SaveLoad::ISaveLoadService* _saveLoadService = nullptr;
  Services::StaticData::IStaticDataService* _staticDataService = nullptr;
  // Declared after _books and therefore destroyed first, while the events of the books still
  // exist.
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace _1CodeBase::GameLogic::EnchantmentBooksLogic
