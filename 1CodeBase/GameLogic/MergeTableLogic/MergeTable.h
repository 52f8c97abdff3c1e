#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "1CodeBase/GameLogic/Collectables/GiftBoxType.h"
#include "1CodeBase/GameLogic/MergeTableLogic/SlotTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace _1CodeBase::Data {
struct MergeTableData;
}
namespace _1CodeBase::GameLogic::EnchantmentBooksLogic {
class EnchantmentBook;
}
namespace _1CodeBase::GameLogic::PlayerLogic {
class Wallet;
}
namespace _1CodeBase::Infrastructure::Factories {
class IGameFactory;
}
namespace _1CodeBase::Services::SaveLoad {
class ISaveLoadService;
}
namespace _1CodeBase::Services::StaticData {
class IStaticDataService;
}
namespace _1CodeBase::StaticData {
class MergeTableStaticData;
}

namespace _1CodeBase::GameLogic::MergeTableLogic {

class AutoMerge;
class MaterialSlot;
class TableMaterial;
class TableWeapon;

// The merge table: nine material places, three sword slots, the purchase of materials, merging,
// selling, gift boxes and the stack of waiting items, and the sword's stats.
class MergeTable : public engine::Component {
 public:
  // Out of line, so that holders of a table need not see the classes it refers to.
  MergeTable();
  MergeTable(const MergeTable& other);
  ~MergeTable() override;

  // ---- editor data
  std::vector<std::shared_ptr<engine::ObjectTemplate>> TableMaterialTemplates;
  std::vector<engine::Ref<MaterialSlot>> SwordSlots;
  engine::Ref<MergeTableLogic::TableWeapon> TableWeapon;
  int32_t DamagePerBlade = 0;
  int32_t DamagePerHolder = 0;
  int32_t HealthPerHandle = 0;
  int32_t HealthPerHolder = 0;
  std::vector<engine::Ref<MaterialSlot>> _materialSlots;
  std::shared_ptr<engine::ObjectTemplate> _regularTableBoxTemplate;
  std::shared_ptr<engine::ObjectTemplate> _rareTableBoxTemplate;
  std::shared_ptr<engine::ObjectTemplate> _mysteryTableBoxTemplate;
  int32_t _materialBasePrice = 0;
  int32_t _materialPriceStep = 0;
  engine::Ref<engine::Transform> _slotsHolder;
  engine::Ref<engine::ui::Text> _damageText;
  engine::Ref<engine::ui::Text> _healthText;
  engine::Ref<engine::ui::Image> _activeEnchantmentBookIcon;
  std::vector<engine::Ref<engine::SceneObject>> _activeEnchantmentBookParticles;
  engine::Ref<engine::ui::Text> _enchantmentEffectTMP;
  engine::Ref<engine::SceneObject> _sellButton;

  // ---- run-time state
  std::vector<engine::Ref<engine::SceneObject>> MaterialsOnTable;
  std::vector<engine::Ref<engine::SceneObject>> GiftBoxesOnTable;
  std::vector<std::shared_ptr<IStackItem>> SlotItemsStack;
  const StaticData::MergeTableStaticData* MergeTableConfig = nullptr;
  engine::Ref<MergeTableLogic::AutoMerge> AutoMerge;
  float DamageMultiplier = 1.0f;
  float HealthMultiplier = 1.0f;

  engine::Event<MergeTable, int32_t> OnMaterialPriceChanged;
  engine::Event<MergeTable, const std::vector<std::shared_ptr<IStackItem>>&> OnStackItemsChanged;
  engine::Event<MergeTable> OnTableSpaceChanged;
  engine::Event<MergeTable> OnNewMaterialLevelUnlocked;
  engine::Event<MergeTable> OnMaterialBought;
  engine::Event<MergeTable> OnCurrentMaterialLevelChanged;
  engine::Event<MergeTable> OnMaterialMerged;

  void Construct(PlayerLogic::Wallet& wallet, Services::SaveLoad::ISaveLoadService& saveLoadService,
                 Services::StaticData::IStaticDataService& staticDataService,
                 Infrastructure::Factories::IGameFactory& gameFactory);
  void Initialize();

  // ---- materials and purchases
  void BuyMaterial();
  void AddMaterial(int32_t materialSlotIndex, int32_t level, bool silent);
  // The new material, or null without a place.
  TableMaterial* InstantiateMaterial(MaterialSlot* slot, int32_t level, bool silent);
  MaterialSlot* SelectRandomSlot() const;
  bool IsTableFull() const;
  bool IsTableEmpty() const;
  void UpdateMaterialsOnTable();
  void CalculateMaterialPrice();
  // (base + step) << (level - 1) on 32-bit unsigned values, computed wide and saturated.
  int32_t PriceOf(int32_t level) const;
  int32_t CurrentMaterialLevel() const { return _currentMaterialLevel; }
  void SetCurrentMaterialLevel(int32_t value);
  int32_t MaterialsBought() const { return _materialsBought; }
  void SetMaterialsBought(int32_t value);
  int32_t MaxUnlockedMaterialLevel() const { return _maxUnlockedMaterialLevel; }
  void SetMaxUnlockedMaterialLevel(int32_t value);
  int32_t MaterialPrice() const { return _materialPrice; }
  void CheckEmptyTableSafety();
  void EnableSellButton();
  void SaveMergeTableData();
  // What a save writes: every place by what it holds, held and merging materials included.
  Data::MergeTableData Flatten() const;

  // ---- gift boxes and the stack
  void AddGiftBox(Collectables::GiftBoxType giftBoxType);
  // Puts an item on top of the stack of waiting items and tells the stack's listeners.
  void PushToStack(std::shared_ptr<IStackItem> item);
  // False when no free place took the box.
  bool InstantiateGiftBox(const std::shared_ptr<engine::ObjectTemplate>& boxTemplate);
  // True when the stack was already empty.
  bool PullItemFromStack();
  void PullSlotItemsFromStack();
  const std::shared_ptr<engine::ObjectTemplate>& BoxTemplateOf(Collectables::GiftBoxType type) const;
  // An opened mystery box stays in the saved table until the wheel has paid for it, so a game
  // killed while the wheel turns gets the box back, and one killed after the payout does not.
  void KeepMysteryBoxUntilPaid() { ++_mysteryBoxesAwaitingPayout; }
  // Drops one such box and saves the table with whatever the wheel paid into it.
  void MysteryBoxPaid();
  int32_t MysteryBoxesAwaitingPayout() const { return _mysteryBoxesAwaitingPayout; }

  // ---- merging, selling, stats
  void MergeMaterials(TableMaterial* draggedMaterial, TableMaterial* slotMaterial, bool skipAnimation);
  void CompleteMerge(TableMaterial* draggedMaterial, TableMaterial* slotMaterial);
  void SellMaterial(TableMaterial* tm);
  void CalculateStats();
  void UpdateStats(int32_t bladeIndex, int32_t holderIndex, int32_t handleIndex);
  void UpdateWeapon();
  void CheckForEnchantmentBookMultiplierUpdate(EnchantmentBooksLogic::EnchantmentBook& enchantmentBook);
  void ResetTable();
  int32_t CurrentDamage() const { return _currentDamage; }
  int32_t CurrentHealth() const { return _currentHealth; }
  // The level of the material in a sword slot, 0 when it holds none.
  int32_t SwordSlotLevel(std::size_t slot) const;
  int32_t DamageFor(int32_t blade, int32_t holder) const;
  int32_t HealthFor(int32_t holder, int32_t handle) const;

  Infrastructure::Factories::IGameFactory* GameFactory() const { return _gameFactory; }
  PlayerLogic::Wallet* Wallet() const { return _wallet; }
  bool IsInitialized() const { return _initialized; }

 protected:
  void OnDestroyed() override;

 private:
  void ApplyBook(EnchantmentBooksLogic::EnchantmentBook& book);
  void RestoreFrom(const Data::MergeTableData& data);
  int32_t ThresholdCount() const;

  int32_t _currentDamage = 0;
  int32_t _currentHealth = 0;
  int32_t _maxUnlockedMaterialLevel = 0;
  int32_t _currentMaterialLevel = 1;
  int32_t _materialsBought = 0;
  int32_t _materialPrice = 0;
  int32_t _mysteryBoxesAwaitingPayout = 0;
  PlayerLogic::Wallet* _wallet = nullptr;
  Services::SaveLoad::ISaveLoadService* _saveLoadService = nullptr;
  Infrastructure::Factories::IGameFactory* _gameFactory = nullptr;
  bool _initialized = false;
  std::vector<engine::Subscription> _subscriptions;
  engine::Subscription _sellButtonSubscription;
  engine::SystemHandle _focusListener;
  engine::SystemHandle _quitListener;
};

}  // namespace _1CodeBase::GameLogic::MergeTableLogic
