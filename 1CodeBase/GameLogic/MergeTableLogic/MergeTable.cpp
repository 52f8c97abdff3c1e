/*
 * Runs the table where materials are bought, placed, merged and sold, and turns the levels in the
 * three sword slots into damage and health. Construct wires services and events, then Initialize
 * restores the saved record; until that is done, saving does nothing. The slots hold the truth
 * about what lies where, while MaterialsOnTable is a list rebuilt from them that leaves out held
 * and merging materials. Gift boxes that find no place wait on SlotItemsStack. Purchases, merges
 * and restored entries create materials through InstantiateMaterial, sword slot changes arrive at
 * UpdateWeapon, and Flatten gathers the state for saving.
 */
#include "1CodeBase/GameLogic/MergeTableLogic/MergeTable.h"

#include <algorithm>
#include <limits>
#include <set>
#include <stdexcept>

#include "1CodeBase/Data/MergeTableData.h"
#include "1CodeBase/GameLogic/Collectables/Pickups.h"
#include "1CodeBase/GameLogic/EnchantmentBooksLogic/EnchantmentBooks.h"
#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/GameLogic/MergeTableLogic/AutoMerge.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MaterialSlot.h"
#include "1CodeBase/GameLogic/MergeTableLogic/TableGiftBox.h"
#include "1CodeBase/GameLogic/MergeTableLogic/TableMaterial.h"
#include "1CodeBase/GameLogic/MergeTableLogic/TableWeapon.h"
#include "1CodeBase/GameLogic/PlayerLogic/Wallet.h"
#include "1CodeBase/Infrastructure/Factories/IGameFactory.h"
#include "1CodeBase/Services/Log/Log.h"
#include "1CodeBase/Services/SaveLoad/ISaveLoadService.h"
#include "1CodeBase/Services/StaticData/IStaticDataService.h"
#include "1CodeBase/UI/RectTransformExtensions.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/Sprite.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/NumberText.h"
#include "engine/math/Shifts.h"
#include "engine/random/Random.h"
#include "engine/tween/Tween.h"

namespace _1CodeBase::GameLogic::MergeTableLogic {
namespace {

// A book names its icon by asset key; the catalogue keeps what it loaded, so the image may share
// it without owning it.
std::shared_ptr<engine::Sprite> IconOf(const std::string& key) {
  auto& catalogue = engine::AssetCatalogue::Instance();
  // A key the catalogue lacks gives a null icon rather than a failed load, and so does an asset
  // that is no sprite.
  if (key.empty() || !catalogue.Has(key)) return nullptr;
  auto* sprite = dynamic_cast<engine::Sprite*>(catalogue.LoadNow(key));
  return sprite ? std::shared_ptr<engine::Sprite>(sprite, [](engine::Sprite*) {}) : nullptr;
}

using Collectables::GiftBoxType;

// An absolute local scale, not a factor: a template of scale 2 grows from 0.25 to 2.
constexpr glm::vec3 kSpawnScale{0.25f};
constexpr float kSpawnSeconds = 0.25f;
constexpr float kBumpOffset = 0.7f;
constexpr float kBumpSeconds = 0.175f;
constexpr float kCountSeconds = 0.3f;
constexpr float kFlashSeconds = 0.25f;
constexpr glm::vec4 kWhite{1.0f};
constexpr glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
// Counts settled materials and gift boxes together; it is a fixed number, independent of how many
// places _materialSlots holds.
constexpr int32_t kTableCapacity = 9;
constexpr int32_t kEmptyTableCoins = 100;

// Grows the copy of a template from a quarter of its size to its own.
void GrowIn(engine::SceneObject& object, const engine::SceneObject& original) {
  const glm::vec3 scale = original.GetTransform().LocalScale();
  object.GetTransform().SetLocalPosition(original.GetTransform().LocalPosition());
  object.GetTransform().SetLocalScale(kSpawnScale);
  object.SetActive(true);
  // Ends on the exact template scale. The callback refers to the object itself, so code that
  // destroys a fresh material ends its tweens first, as CompleteMerge does.
  engine::Tween::Scale(object.GetTransform(), scale, kSpawnSeconds)
      .SetEase(engine::Ease::InOutSine)
      .OnComplete([&object, scale] { object.GetTransform().SetLocalScale(scale); });
}

void SetStatText(engine::ui::Text* text, const char* label, int32_t value) {
  if (text) text->SetText(fmt::format("{}: {}", label, value));
}

// Runs the shown number from the old value to the new one. The tween outlives this call, so the
// running value sits in a shared_ptr that the getter and setter both hold.
void CountUp(engine::ui::Text* text, const char* label, int32_t from, int32_t to) {
  if (!text) return;
  auto value = std::make_shared<int32_t>(from);
  engine::Tween::To(
      *text, [value] { return *value; },
      [value, text, label](int32_t v) {
        *value = v;
        SetStatText(text, label, v);
      },
      to, kCountSeconds)
      .SetEase(engine::Ease::Linear);
}

// Tints the text green for a rise and red for a fall, then back: two loops of 0.25 s make half a
// second. The way back leads to the colour the text had at the start, which is why UpdateStats
// whitens it first.
void Flash(engine::ui::Text* text, int32_t from, int32_t to) {
  if (!text || from == to) return;
  engine::Tween::To(
      *text, [text] { return text->Color(); }, [text](glm::vec4 c) { text->SetColor(c); }, to > from ? kGreen : kRed,
      kFlashSeconds)
      .SetLoops(2, engine::LoopType::Yoyo)
      .SetEase(engine::Ease::Linear)
      .OnComplete([text] { text->SetColor(kWhite); });
}

}  // namespace

// A copy takes the authored data; what the running table gathers starts empty.
MergeTable::MergeTable() = default;
MergeTable::~MergeTable() = default;

// The list is written by hand: an authored field added to the class must be added here as well, or
// copies get its default value. Wallet, services and subscriptions are left out because Construct
// supplies them for each table.
MergeTable::MergeTable(const MergeTable& other)
    : engine::Component(other),
      TableMaterialTemplates(other.TableMaterialTemplates),
      SwordSlots(other.SwordSlots),
      TableWeapon(other.TableWeapon),
      DamagePerBlade(other.DamagePerBlade),
      DamagePerHolder(other.DamagePerHolder),
      HealthPerHandle(other.HealthPerHandle),
      HealthPerHolder(other.HealthPerHolder),
      _materialSlots(other._materialSlots),
      _regularTableBoxTemplate(other._regularTableBoxTemplate),
      _rareTableBoxTemplate(other._rareTableBoxTemplate),
      _mysteryTableBoxTemplate(other._mysteryTableBoxTemplate),
      _materialBasePrice(other._materialBasePrice),
      _materialPriceStep(other._materialPriceStep),
      _slotsHolder(other._slotsHolder),
      _damageText(other._damageText),
      _healthText(other._healthText),
      _activeEnchantmentBookIcon(other._activeEnchantmentBookIcon),
      _activeEnchantmentBookParticles(other._activeEnchantmentBookParticles),
      _enchantmentEffectTMP(other._enchantmentEffectTMP),
      _sellButton(other._sellButton) {}

// Must run before Initialize, which reads the save service stored here. The handlers capture this,
// so OnDestroyed has to drop every one of them.
void MergeTable::Construct(PlayerLogic::Wallet& wallet, Services::SaveLoad::ISaveLoadService& saveLoadService,
                           Services::StaticData::IStaticDataService& staticDataService,
                           Infrastructure::Factories::IGameFactory& gameFactory) {
  AutoMerge = GetComponent<MergeTableLogic::AutoMerge>();
  // The component is optional; Flatten saves a merge count of 0 without it.
  if (auto* autoMerge = AutoMerge.Get()) autoMerge->Construct(*this, saveLoadService);
  _wallet = &wallet;
  _saveLoadService = &saveLoadService;
  _gameFactory = &gameFactory;
  MergeTableConfig = staticDataService.MergeTableConfig();
  if (auto* weapon = TableWeapon.Get()) weapon->SetGameFactory(&gameFactory);

  _subscriptions.push_back(Tie(LevelLogic::Level::OnLevelStarted.Subscribe([this](LevelLogic::Level*) { SaveMergeTableData(); })));
  // Switching the table off disables its slots, and a sword slot with a pending change then
  // announces it at once, which reaches UpdateWeapon through the subscription below.
  _subscriptions.push_back(Tie(LevelLogic::Level::OnLevelStarted.Subscribe([this](LevelLogic::Level*) { Object().SetActive(false); })));
  // This arrives while the table is inactive, since it is what switches it back on. Gift boxes
  // picked up during a run also come in while it is off.
  _subscriptions.push_back(Tie(LevelLogic::Level::OnLevelFinished.Subscribe([this](LevelLogic::Level*) { Object().SetActive(true); })));
  _subscriptions.push_back(Tie(Collectables::GiftBoxPickup::OnPickupCollected.Subscribe(
      [this](Collectables::GiftBoxPickup& pickup) { AddGiftBox(pickup.GiftBoxType); })));
  _subscriptions.push_back(Tie(MaterialSlot::OnSwordSlotStateChanged.Subscribe([this] { UpdateWeapon(); })));
  _subscriptions.push_back(Tie(TableMaterial::OnStateChanged.Subscribe([this] { UpdateMaterialsOnTable(); })));
  _subscriptions.push_back(Tie(EnchantmentBooksLogic::EnchantmentBooks::OnEnchantmentBookEquipped.Subscribe(
      [this](EnchantmentBooksLogic::EnchantmentBook& book) { CheckForEnchantmentBookMultiplierUpdate(book); })));
  _subscriptions.push_back(Tie(EnchantmentBooksLogic::EnchantmentBooks::OnEnchantmentBookUpgraded.Subscribe(
      [this](EnchantmentBooksLogic::EnchantmentBook& book) {
        // Upgrading a book that is not equipped must leave the current multipliers alone.
        if (book.IsEquipped()) CheckForEnchantmentBookMultiplierUpdate(book);
      })));
  // Heard whether the table is shown or not: the home and meta-layer screens switch it off, and
  // what was bought or merged since the last run must still reach the file.
  auto& engine = engine::Engine::Current();
  _focusListener = engine.AddFocusListener([this](bool hasFocus) {
    if (!hasFocus) SaveMergeTableData();
  });
  _quitListener = engine.AddQuitListener([this] { SaveMergeTableData(); });
}

void MergeTable::OnDestroyed() {
  _subscriptions.clear();
  _sellButtonSubscription = {};
  _focusListener.Reset();
  _quitListener.Reset();
}

// Without a config there are no thresholds, and purchases then cannot raise the material level.
int32_t MergeTable::ThresholdCount() const {
  return MergeTableConfig ? static_cast<int32_t>(MergeTableConfig->NextLevelThreshold.size()) : 0;
}

// ---------------------------------------------------------------- start-up

void MergeTable::Initialize() {
  // A second call would place the saved materials again on top of the first ones.
  if (_initialized) return;
  RestoreFrom(_saveLoadService->MergeTableData());
  // Set after the restore, so that a save requested halfway through it cannot overwrite the record
  // with a partly filled table.
  _initialized = true;
  // Writes the stats without animation, so the UpdateWeapon call at the end finds old and new
  // values equal and does not flash the texts.
  CalculateStats();
  CheckEmptyTableSafety();
  EnableSellButton();
  UpdateWeapon();
}

// Rebuilds the table from a record that may be damaged: bad entries are skipped one by one with a
// warning, and the rest still load. Material places are counted from 1 and sword slots from 0.
// Materials come first, so gift boxes and stacked items take the places that are left.
void MergeTable::RestoreFrom(const Data::MergeTableData& data) {
  const int32_t places = static_cast<int32_t>(_materialSlots.size());
  // A level above the templates shows the last one and keeps its own level; below 1 there is no
  // material (its price and merges would make no sense).
  auto validLevel = [&](int32_t level, const char* what) {
    if (level >= 1) return true;
    engine::Log::Warning("Invalid {} level: {} (must be 1 or more). Skipping material.", what, level);
    return false;
  };
  if (data.MaterialLevels.size() != data.MaterialSlotIndexes.size())
    engine::Log::Warning("Saved material lists differ in length ({} levels, {} places); extra entries are skipped.",
                         data.MaterialLevels.size(), data.MaterialSlotIndexes.size());
  std::set<int32_t> taken;
  // Levels and places are parallel lists, so pairs exist up to the shorter length: 5 levels and 3
  // places restore at most 3 materials.
  const std::size_t materials = std::min(data.MaterialLevels.size(), data.MaterialSlotIndexes.size());
  for (std::size_t i = 0; i < materials; ++i) {
    const int32_t index = data.MaterialSlotIndexes[i];
    if (index < 1 || index > places) {
      engine::Log::Warning("Invalid material slot index: {} (valid range is 1..{}). Skipping material.", index, places);
      continue;
    }
    // The place is claimed before the level is checked, so an entry with an invalid level still
    // makes a later one for the same place count as a duplicate.
    if (!taken.insert(index).second) {
      engine::Log::Warning("Material slot index {} is saved twice. Skipping material.", index);
      continue;
    }
    if (!validLevel(data.MaterialLevels[i], "material")) continue;
    AddMaterial(index, data.MaterialLevels[i], true);
  }

  const int32_t swords = static_cast<int32_t>(SwordSlots.size());
  std::set<int32_t> swordTaken;
  const std::size_t swordMaterials = std::min(data.SwordLevels.size(), data.SwordSlotIndexes.size());
  if (data.SwordLevels.size() != data.SwordSlotIndexes.size())
    engine::Log::Warning("Saved sword lists differ in length ({} levels, {} slots); extra entries are skipped.",
                         data.SwordLevels.size(), data.SwordSlotIndexes.size());
  for (std::size_t i = 0; i < swordMaterials; ++i) {
    const int32_t index = data.SwordSlotIndexes[i];
    if (index < 0 || index >= swords) {
      engine::Log::Warning("Invalid sword slot index: {} (valid range is 0..{}). Skipping sword material.", index,
                           swords - 1);
      continue;
    }
    if (!swordTaken.insert(index).second) {
      engine::Log::Warning("Sword slot index {} is saved twice. Skipping sword material.", index);
      continue;
    }
    if (!validLevel(data.SwordLevels[i], "sword material")) continue;
    InstantiateMaterial(SwordSlots[static_cast<std::size_t>(index)].Get(), data.SwordLevels[i], true);
  }

  // A box that finds no place here is pushed onto the stack, ahead of the saved stack entries that
  // follow.
  for (int32_t box : data.GiftBoxes) AddGiftBox(static_cast<GiftBoxType>(box));

  for (const Data::SlotItemData& item : data.ItemsStack) {
    if (item.SlotItemType == static_cast<int32_t>(SlotItemType::TableMaterial)) {
      auto config = std::make_shared<TableMaterialConfig>();
      // Payload holds a level for a material and a box type for a gift box, as Flatten writes it.
      // A level below 1 is accepted here and dropped when the entry is pulled.
      config->Level = item.Payload;
      SlotItemsStack.push_back(std::move(config));
    } else if (item.SlotItemType == static_cast<int32_t>(SlotItemType::TableMaterialBox)) {
      SlotItemsStack.push_back(std::make_shared<TableGiftBoxConfig>(static_cast<GiftBoxType>(item.Payload)));
    }
  }
  PullSlotItemsFromStack();

  // Keeps the level inside the threshold list, because it is used as an index a few lines down.
  // With 10 thresholds a saved 14 becomes 10; with none the level is 1.
  _currentMaterialLevel = std::clamp(data.CurrentMaterialLevel, 1, std::max(ThresholdCount(), 1));
  OnCurrentMaterialLevelChanged.Raise();
  CalculateMaterialPrice();
  int32_t bought = data.MaterialsBought;
  if (ThresholdCount() > 0) {
    const int32_t threshold = MergeTableConfig->NextLevelThreshold[static_cast<std::size_t>(_currentMaterialLevel - 1)];
    // Stays one below the threshold so that loading does not itself trigger a level-up: with a
    // threshold of 20, a saved 35 becomes 19.
    bought = std::clamp(bought, 0, std::max(threshold - 1, 0));
  } else {
    bought = std::max(bought, 0);
  }
  SetMaterialsBought(bought);
  // Assigned directly, not through the setter, so restoring the record does not announce a newly
  // unlocked level.
  _maxUnlockedMaterialLevel = data.MaxUnlockedMaterialLevel;
}

// Gives coins to a player who has no settled material, no sword part and no coins, and so could
// neither merge nor sell anything to go on. Gift boxes on the table do not prevent the grant.
void MergeTable::CheckEmptyTableSafety() {
  if (!MaterialsOnTable.empty() || !_wallet) return;
  for (std::size_t i = 0; i < SwordSlots.size(); ++i)
    if (SwordSlotLevel(i) > 0) return;
  if (_wallet->CoinsAmount() != 0) return;
  _wallet->SetCoinsAmount(kEmptyTableCoins);
  Services::Log::Log::Warning(
      "Safety measure triggered: added 100 coins because the table and sword slots were empty while coins = 0.");
}

// Hides the sell button until the first run starts. If a run has already been completed the button
// keeps its authored state; without a level manager it is treated as a first game.
void MergeTable::EnableSellButton() {
  auto* levelManager = _gameFactory ? _gameFactory->LevelManager() : nullptr;
  if (levelManager && levelManager->RunsCompleted() > 0) return;
  if (auto* button = _sellButton.Get()) button->SetActive(false);
  _sellButtonSubscription = LevelLogic::LevelManager::OnLevelStarted.Subscribe([this](LevelLogic::LevelManager*) {
    if (auto* button = _sellButton.Get()) button->SetActive(true);
    // One shot: the handler drops its own subscription as its last step.
    _sellButtonSubscription.Reset();
  });
}

// ---------------------------------------------------------------- purchases

int32_t MergeTable::PriceOf(int32_t level) const {
  const int64_t base = std::max<int64_t>(int64_t{_materialBasePrice} + _materialPriceStep, 0);
  const uint32_t value = static_cast<uint32_t>(std::min<int64_t>(base, std::numeric_limits<uint32_t>::max()));
  const uint64_t wide = uint64_t{value} << (static_cast<uint32_t>(level - 1) & 31u);
  return static_cast<int32_t>(std::min<uint64_t>(wide, std::numeric_limits<int32_t>::max()));
}

void MergeTable::CalculateMaterialPrice() {
  _materialPrice = PriceOf(_currentMaterialLevel);
  OnMaterialPriceChanged.Raise(_materialPrice);
}

void MergeTable::SetCurrentMaterialLevel(int32_t value) {
  _currentMaterialLevel = value;
  // Raised before the price is recalculated: a listener that needs the new price should wait for
  // OnMaterialPriceChanged.
  OnCurrentMaterialLevelChanged.Raise();
  CalculateMaterialPrice();
}

// Stores the count and, when it reaches the current level's threshold, raises the level and starts
// again from 0. With a threshold of 20, the 20th purchase moves level 3 to level 4. At the last
// level the count just keeps growing. The nested call raises OnMaterialBought too, so a level-up
// announces it twice.
void MergeTable::SetMaterialsBought(int32_t value) {
  _materialsBought = value;
  const int32_t count = ThresholdCount();
  const int32_t position = _currentMaterialLevel - 1;
  if (position >= 0 && position < count &&
      value >= MergeTableConfig->NextLevelThreshold[static_cast<std::size_t>(position)] &&
      _currentMaterialLevel < count) {
    SetCurrentMaterialLevel(_currentMaterialLevel + 1);
    SetMaterialsBought(0);
  }
  OnMaterialBought.Raise();
}

// Does not compare with the old value; callers check that the new level is higher.
void MergeTable::SetMaxUnlockedMaterialLevel(int32_t value) {
  _maxUnlockedMaterialLevel = value;
  OnNewMaterialLevelUnlocked.Raise();
}

// Does nothing if the table is full, the coins fall short or no place is free. The place is looked
// up before the coins are taken, because IsTableFull does not count held or merging materials and
// a table it calls free may still have no empty slot.
void MergeTable::BuyMaterial() {
  if (IsTableFull() || !_wallet) return;
  if (_wallet->CoinsAmount() < _materialPrice) return;
  MaterialSlot* place = SelectRandomSlot();
  if (!place) return;
  _wallet->SetCoinsAmount(int64_t{_wallet->CoinsAmount()} - _materialPrice);
  // Comes before the material is made, so the purchase that reaches the threshold already yields
  // the new level, at the old price. The count stops at the int32_t maximum instead of wrapping.
  SetMaterialsBought(_materialsBought == std::numeric_limits<int32_t>::max() ? _materialsBought : _materialsBought + 1);
  TableMaterial* material = InstantiateMaterial(place, _currentMaterialLevel, false);
  if (material && material->Level > _maxUnlockedMaterialLevel) SetMaxUnlockedMaterialLevel(material->Level);
  OnTableSpaceChanged.Raise();
}

// Takes a place number counted from 1 and does not check whether that place is occupied;
// RestoreFrom rules out duplicates itself.
void MergeTable::AddMaterial(int32_t materialSlotIndex, int32_t level, bool silent) {
  const int32_t places = static_cast<int32_t>(_materialSlots.size());
  if (materialSlotIndex < 1 || materialSlotIndex > places) {
    Services::Log::Log::Warning(fmt::format("Invalid materialSlotIndex: {}. Must be within 1..{}. Material not added.",
                                            materialSlotIndex, places));
    return;
  }
  InstantiateMaterial(_materialSlots[static_cast<std::size_t>(materialSlotIndex - 1)].Get(), level, silent);
  OnTableSpaceChanged.Raise();
}

// Creates a material in the slot, or returns null without a slot or template. Levels beyond the
// template list share the last template but keep their number: with 5 templates, level 8 uses
// index 4 and stays level 8.
TableMaterial* MergeTable::InstantiateMaterial(MaterialSlot* slot, int32_t level, bool silent) {
  if (!slot || TableMaterialTemplates.empty()) return nullptr;
  const std::size_t position =
      std::min(static_cast<std::size_t>(std::max(level - 1, 0)), TableMaterialTemplates.size() - 1);
  const auto& original = TableMaterialTemplates[position];
  if (!original) return nullptr;
  engine::InstantiateOptions options;
  options.parent = &slot->GetTransform();
  engine::SceneObject& object = engine::Instantiate(*original, options);
  GrowIn(object, original->Root());
  auto* material = object.GetComponent<TableMaterial>();
  if (!material) return nullptr;
  material->Initialize(silent, original->Root().GetTransform().LocalScale(), true, slot);
  material->Level = level;
  return material;
}

// Picks among places whose slot holds no item at all, so boxes and held or merging materials still
// registered there block them. Null means there is no such place.
MaterialSlot* MergeTable::SelectRandomSlot() const {
  std::vector<MaterialSlot*> free;
  for (const auto& ref : _materialSlots)
    if (auto* slot = ref.Get(); slot && slot->Type == SlotType::MaterialSlot && !slot->SlotItem()) free.push_back(slot);
  if (free.empty()) return nullptr;
  return free[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(free.size())))];
}

// True from nine settled items on. False does not promise a free place, so callers must still
// handle a null from SelectRandomSlot.
bool MergeTable::IsTableFull() const {
  return MaterialsOnTable.size() + GiftBoxesOnTable.size() > static_cast<std::size_t>(kTableCapacity - 1);
}

bool MergeTable::IsTableEmpty() const { return MaterialsOnTable.empty() && GiftBoxesOnTable.empty(); }

// Rebuilds the list from the slots on each state change, so that a material being dragged or
// merged drops out of it and comes back once it has settled.
void MergeTable::UpdateMaterialsOnTable() {
  MaterialsOnTable.clear();
  for (const auto& ref : _materialSlots) {
    auto* slot = ref.Get();
    if (!slot || slot->Type != SlotType::MaterialSlot) continue;
    auto* material = dynamic_cast<TableMaterial*>(slot->SlotItem());
    if (material && material->State() == SlotItemState::InMaterialSlot) MaterialsOnTable.emplace_back(&material->Object());
  }
  OnTableSpaceChanged.Raise();
}

// ---------------------------------------------------------------- saving

Data::MergeTableData MergeTable::Flatten() const {
  Data::MergeTableData d;
  for (const auto& ref : _materialSlots) {
    auto* slot = ref.Get();
    if (!slot || slot->Type != SlotType::MaterialSlot) continue;
    if (auto* material = dynamic_cast<TableMaterial*>(slot->SlotItem())) {
      d.MaterialLevels.push_back(material->Level);
      // RestoreFrom treats this number as a position, so a material slot's Index must be its place
      // in _materialSlots plus one, and a sword slot's its plain place in SwordSlots.
      d.MaterialSlotIndexes.push_back(slot->Index);
    }
  }
  for (const auto& ref : SwordSlots) {
    auto* slot = ref.Get();
    if (!slot) continue;
    if (auto* material = dynamic_cast<TableMaterial*>(slot->SlotItem())) {
      d.SwordLevels.push_back(material->Level);
      d.SwordSlotIndexes.push_back(slot->Index);
    }
  }
  for (const auto& ref : GiftBoxesOnTable)
    if (auto* o = ref.Get())
      if (auto* box = o->GetComponent<TableGiftBox>(); box && !box->IsPopped())
        d.GiftBoxes.push_back(static_cast<int32_t>(box->GiftBoxType));
  // A mystery box that is opened but not yet paid goes into the record as an unopened one, so a
  // restart before the payout gives the box back.
  d.GiftBoxes.insert(d.GiftBoxes.end(), static_cast<std::size_t>(_mysteryBoxesAwaitingPayout),
                     static_cast<int32_t>(GiftBoxType::Mystery));
  for (const auto& item : SlotItemsStack) {
    if (!item) continue;
    Data::SlotItemData saved{static_cast<int32_t>(item->SlotItemType()), 0};
    if (auto* box = dynamic_cast<TableGiftBoxConfig*>(item.get())) saved.Payload = static_cast<int32_t>(box->GiftBoxType());
    else if (auto* material = dynamic_cast<TableMaterialConfig*>(item.get())) saved.Payload = material->Level;
    d.ItemsStack.push_back(saved);
  }
  d.MaterialsBought = _materialsBought;
  d.AvailableMergeCount = AutoMerge ? AutoMerge->AvailableMergeCount() : 0;
  d.MaxUnlockedMaterialLevel = _maxUnlockedMaterialLevel;
  d.CurrentMaterialLevel = _currentMaterialLevel;
  return d;
}

void MergeTable::SaveMergeTableData() {
  // Before Initialize the table is empty only because it has not read its record yet.
  if (!_initialized || !_saveLoadService) return;
  _saveLoadService->SaveMergeTableData(Flatten());
}

// ---------------------------------------------------------------- gift boxes and the stack

const std::shared_ptr<engine::ObjectTemplate>& MergeTable::BoxTemplateOf(GiftBoxType type) const {
  static const std::shared_ptr<engine::ObjectTemplate> none;
  switch (type) {
    case GiftBoxType::Mystery: return _mysteryTableBoxTemplate;
    case GiftBoxType::Rare: return _rareTableBoxTemplate;
    case GiftBoxType::Regular: return _regularTableBoxTemplate;
  }
  return none;
}

// Places the box at once or puts it on the stack. With room on the table but no template for the
// type, the box is logged and dropped rather than stacked.
void MergeTable::AddGiftBox(GiftBoxType giftBoxType) {
  if (!IsTableFull()) {
    const auto& boxTemplate = BoxTemplateOf(giftBoxType);
    if (!boxTemplate) {
      InstantiateGiftBox(boxTemplate);  // reports the missing template
      return;
    }
    if (InstantiateGiftBox(boxTemplate)) return;
    // A held or merging material fills a place without counting: the box waits instead of
    // being lost.
  }
  PushToStack(std::make_shared<TableGiftBoxConfig>(giftBoxType));
}

void MergeTable::MysteryBoxPaid() {
  if (_mysteryBoxesAwaitingPayout > 0) --_mysteryBoxesAwaitingPayout;
  // Saved right away, or a restart would restore as a full box one that has already been paid.
  SaveMergeTableData();
}

void MergeTable::PushToStack(std::shared_ptr<IStackItem> item) {
  SlotItemsStack.push_back(std::move(item));
  OnStackItemsChanged.Raise(SlotItemsStack);
}

// False means that nothing was created, so the caller has to keep the box. That is an ordinary
// outcome when no place is free, and only a missing template is logged as an error.
bool MergeTable::InstantiateGiftBox(const std::shared_ptr<engine::ObjectTemplate>& boxTemplate) {
  if (!boxTemplate) {
    Services::Log::Log::Error("InstantiateGiftBox failed: prefab is null");
    return false;
  }
  MaterialSlot* place = SelectRandomSlot();
  if (!place) return false;
  engine::InstantiateOptions options;
  options.parent = &place->GetTransform();
  engine::SceneObject& object = engine::Instantiate(*boxTemplate, options);
  GrowIn(object, boxTemplate->Root());
  if (auto* box = object.GetComponent<TableGiftBox>()) box->Initialize(true, this, place);
  GiftBoxesOnTable.emplace_back(&object);
  OnTableSpaceChanged.Raise();
  return true;
}

// Takes the newest entry, at the back of the list, and tries to place it. The result tells whether
// the stack was already empty, not whether something was placed; the caller learns that from the
// stack's size.
bool MergeTable::PullItemFromStack() {
  if (SlotItemsStack.empty()) return true;
  // A copy of the pointer keeps the entry alive after pop_back removes it from the stack.
  const std::shared_ptr<IStackItem> item = SlotItemsStack.back();
  bool placed = true;  // entries of other kinds place nothing and go
  // An entry stays on the stack until a place takes it.
  if (auto* box = dynamic_cast<TableGiftBoxConfig*>(item.get());
      box && item->SlotItemType() == SlotItemType::TableMaterialBox) {
    if (const auto& boxTemplate = BoxTemplateOf(box->GiftBoxType())) placed = InstantiateGiftBox(boxTemplate);
  } else if (auto* material = dynamic_cast<TableMaterialConfig*>(item.get());
             material && item->SlotItemType() == SlotItemType::TableMaterial) {
    if (material->Level < 1) {
      engine::Log::Warning("Invalid stacked material level: {} (must be 1 or more). Dropping it.", material->Level);
    } else if (MaterialSlot* place = SelectRandomSlot()) {
      InstantiateMaterial(place, material->Level, false);
      OnTableSpaceChanged.Raise();
    } else {
      placed = false;
    }
  }
  if (placed) SlotItemsStack.pop_back();
  OnStackItemsChanged.Raise(SlotItemsStack);
  return false;
}

void MergeTable::PullSlotItemsFromStack() {
  if (IsTableFull()) return;
  // Worked out once, because placing items changes both lists: 5 materials and 2 boxes leave 2
  // pulls. An invalid entry that is dropped uses up a pull as well.
  const int64_t n = kTableCapacity - static_cast<int64_t>(MaterialsOnTable.size()) -
                    static_cast<int64_t>(GiftBoxesOnTable.size());
  for (int64_t i = 0; i < n; ++i) {
    const std::size_t before = SlotItemsStack.size();
    if (PullItemFromStack()) break;
    if (SlotItemsStack.size() == before) break;  // nothing could be placed
  }
}

// ---------------------------------------------------------------- merging and selling

void MergeTable::MergeMaterials(TableMaterial* draggedMaterial, TableMaterial* slotMaterial, bool skipAnimation) {
  if (!draggedMaterial || !slotMaterial) return;
  if (draggedMaterial->Level != slotMaterial->Level) {
    engine::Log::Warning("Attempted merge with mismatched levels: {} vs {}. Aborting.", draggedMaterial->Level,
                         slotMaterial->Level);
    return;
  }
  MaterialSlot* place = slotMaterial->MaterialSlot();
  // Both leave the InMaterialSlot state first, so UpdateMaterialsOnTable no longer lists them
  // while the bump plays.
  draggedMaterial->SetState(SlotItemState::Merging);
  slotMaterial->SetState(SlotItemState::Merging);
  if (place) draggedMaterial->GetTransform().SetParent(&place->GetTransform());
  if (skipAnimation) {
    CompleteMerge(draggedMaterial, slotMaterial);
    return;
  }
  draggedMaterial->GetTransform().SetLocalPosition(draggedMaterial->MaterialSlotLocalPosition);
  slotMaterial->GetTransform().SetLocalPosition(slotMaterial->MaterialSlotLocalPosition);
  auto& draggedTransform = draggedMaterial->GetTransform();
  auto& targetTransform = slotMaterial->GetTransform();
  engine::Tween::LocalMoveX(draggedTransform, draggedTransform.LocalPosition().x + kBumpOffset, kBumpSeconds)
      .SetLoops(2, engine::LoopType::Yoyo)
      .SetEase(engine::Ease::OutCubic);
  // Refs instead of raw pointers, because either material can be destroyed before the tween ends,
  // for instance by ResetTable; the merge is then dropped.
  engine::Ref<TableMaterial> dragged = draggedMaterial;
  engine::Ref<TableMaterial> target = slotMaterial;
  engine::Tween::LocalMoveX(targetTransform, targetTransform.LocalPosition().x - kBumpOffset, kBumpSeconds)
      .SetLoops(2, engine::LoopType::Yoyo)
      .SetEase(engine::Ease::OutCubic)
      .OnComplete([this, dragged, target] {
        if (dragged && target) CompleteMerge(dragged.Get(), target.Get());
      });
}

void MergeTable::CompleteMerge(TableMaterial* draggedMaterial, TableMaterial* slotMaterial) {
  // Read before the loop below clears the material's slot; the merged material needs this place.
  MaterialSlot* place = slotMaterial->MaterialSlot();
  if (place) place->PlayMergeEffect(0.0f);
  const int32_t level = draggedMaterial->Level;
  for (TableMaterial* m : {draggedMaterial, slotMaterial}) {
    m->SetMaterialSlot(nullptr);
    // Ends the bump and any unfinished grow-in before the object they move is destroyed.
    engine::Tween::Kill(m->GetTransform());
    engine::Destroy(m->Object());
  }
  const int32_t templates = std::max(static_cast<int32_t>(TableMaterialTemplates.size()), 1);
  // The result is capped at the number of templates: with 10 templates, two level 4 materials give
  // level 5, and two of level 10 give level 10 again.
  TableMaterial* created = InstantiateMaterial(place, std::min(level == std::numeric_limits<int32_t>::max() ? level : level + 1, templates), false);
  if (created && created->Level > _maxUnlockedMaterialLevel) SetMaxUnlockedMaterialLevel(created->Level);
  UpdateMaterialsOnTable();
  OnTableSpaceChanged.Raise();
  OnMaterialMerged.Raise();
}

// Pays what a purchase at the material's level costs. The list entry goes first, so the table does
// not count an object that is about to be destroyed.
void MergeTable::SellMaterial(TableMaterial* tm) {
  if (!tm) return;
  std::erase_if(MaterialsOnTable, [&](const auto& o) { return o.Get() == &tm->Object(); });
  tm->SetMaterialSlot(nullptr);
  if (_wallet) _wallet->AddCoins(PriceOf(tm->Level));
  engine::Destroy(tm->Object());
}

// ---------------------------------------------------------------- stats

int32_t MergeTable::SwordSlotLevel(std::size_t slot) const {
  if (slot >= SwordSlots.size()) return 0;
  auto* s = SwordSlots[slot].Get();
  auto* material = s ? dynamic_cast<TableMaterial*>(s->SlotItem()) : nullptr;
  return material ? material->Level : 0;
}

// Blade and holder feed damage, holder and handle feed health. With 3 per blade, 2 per holder and
// a multiplier of 2, blade 4 and holder 1 give 2 * (2 + 12 + 1) = 30. The added 1 keeps a sword
// with empty slots above zero at a multiplier of 1. The sum is taken in 64 bits so that high
// levels do not overflow it.
int32_t MergeTable::DamageFor(int32_t blade, int32_t holder) const {
  const int64_t sum = int64_t{holder} * DamagePerHolder + int64_t{blade} * DamagePerBlade + 1;
  return engine::RoundToInt(DamageMultiplier * static_cast<float>(sum));
}

int32_t MergeTable::HealthFor(int32_t holder, int32_t handle) const {
  const int64_t sum = int64_t{holder} * HealthPerHolder + int64_t{handle} * HealthPerHandle + 1;
  return engine::RoundToInt(HealthMultiplier * static_cast<float>(sum));
}

// Sets both stats at once, without counting or flashing. Slot 0 is the blade, 1 the holder and 2
// the handle.
void MergeTable::CalculateStats() {
  _currentDamage = DamageFor(SwordSlotLevel(0), SwordSlotLevel(1));
  _currentHealth = HealthFor(SwordSlotLevel(1), SwordSlotLevel(2));
  SetStatText(_damageText.Get(), "Damage", _currentDamage);
  SetStatText(_healthText.Get(), "Health", _currentHealth);
}

void MergeTable::UpdateStats(int32_t bladeIndex, int32_t holderIndex, int32_t handleIndex) {
  const int32_t damage = DamageFor(bladeIndex, holderIndex);
  const int32_t health = HealthFor(holderIndex, handleIndex);
  for (auto* text : {_damageText.Get(), _healthText.Get()})
    if (text) {
      // Stops a count or flash still running on the text, which would otherwise go on writing old
      // numbers and colours alongside the new tweens.
      engine::Tween::Kill(*text);
      text->SetColor(kWhite);
    }
  const int32_t oldDamage = _currentDamage, oldHealth = _currentHealth;
  // Stored at once and not when the count ends, so a change that comes mid-animation starts from
  // the real value and not from the number on screen.
  _currentDamage = damage;
  _currentHealth = health;
  CountUp(_damageText.Get(), "Damage", oldDamage, damage);
  CountUp(_healthText.Get(), "Health", oldHealth, health);
  Flash(_damageText.Get(), oldDamage, damage);
  Flash(_healthText.Get(), oldHealth, health);
}

void MergeTable::UpdateWeapon() {
  const int32_t b = SwordSlotLevel(0), h = SwordSlotLevel(1), d = SwordSlotLevel(2);
  if (auto* weapon = TableWeapon.Get()) weapon->UpdateSword(b, h, d);
  UpdateStats(b, h, d);
  OnTableSpaceChanged.Raise();
}

void MergeTable::CheckForEnchantmentBookMultiplierUpdate(EnchantmentBooksLogic::EnchantmentBook& enchantmentBook) {
  ApplyBook(enchantmentBook);
}

// Makes this book the one in effect. Both multipliers return to 1 first, so the effect of the book
// before it does not linger; an income book therefore leaves damage and health at their plain
// values.
void MergeTable::ApplyBook(EnchantmentBooksLogic::EnchantmentBook& book) {
  DamageMultiplier = 1.0f;
  HealthMultiplier = 1.0f;
  for (auto& particles : _activeEnchantmentBookParticles)
    if (particles) particles->SetActive(false);
  // Index into _activeEnchantmentBookParticles, whose authored order must be damage, health,
  // income.
  std::size_t particle;
  const char* word;
  switch (book.EffectType()) {
    case StaticData::EffectType::Income: particle = 2; word = "Income"; break;
    case StaticData::EffectType::Damage:
      DamageMultiplier = book.EffectMultiplier();
      particle = 0;
      word = "Damage";
      break;
    case StaticData::EffectType::Health:
      HealthMultiplier = book.EffectMultiplier();
      particle = 1;
      word = "Health";
      break;
    default: throw std::out_of_range("EffectType");
  }
  if (particle < _activeEnchantmentBookParticles.size())
    if (auto* p = _activeEnchantmentBookParticles[particle].Get()) p->SetActive(true);
  if (auto* icon = _activeEnchantmentBookIcon.Get()) {
    icon->SetSprite(IconOf(book.UnlockedIcon()));
    icon->Object().SetActive(true);
    // The swing loops without end, so the previous one has to be stopped or each newly applied
    // book would add another. The angle is then zeroed to start the swing from upright.
    engine::Tween::Kill(icon->GetTransform());
    if (auto* rect = icon->Rect()) UI::RectTransformExtensions::SetPivotWithoutMoving(*rect, {0.5f, 0.5f});
    icon->GetTransform().SetLocalEulerAngles(glm::vec3(0.0f));
    engine::Tween::LocalRotate(icon->GetTransform(), {0.0f, 0.0f, 10.0f}, 1.0f)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutSine);
  }
  if (auto* text = _enchantmentEffectTMP.Get()) {
    // A multiplier of 1.5 on a damage book reads "1.5X Damage".
    text->SetText(engine::FormatNumber(book.EffectMultiplier(), "F1") + "X " + word);
    text->Object().SetActive(true);
  }
  // The sword parts are unchanged, but the multipliers are not, so the stats are worked out again.
  UpdateStats(SwordSlotLevel(0), SwordSlotLevel(1), SwordSlotLevel(2));
}

// ---------------------------------------------------------------- reset

void MergeTable::ResetTable() {
  // Works on a copy, because UpdateMaterialsOnTable clears and refills the list whenever a
  // material's state changes, which would break a loop running over it.
  const auto materials = MaterialsOnTable;
  for (const auto& ref : materials)
    if (auto* o = ref.Get()) {
      if (auto* m = o->GetComponent<TableMaterial>()) {
        if (auto* slot = m->MaterialSlot()) slot->SetSlotItem(nullptr);
      }
      engine::Destroy(*o);
    }
  MaterialsOnTable.clear();
  const auto boxes = GiftBoxesOnTable;
  for (const auto& ref : boxes)
    if (auto* o = ref.Get()) {
      if (auto* box = o->GetComponent<TableGiftBox>())
        if (auto* slot = box->MaterialSlot()) slot->SetSlotItem(nullptr);
      engine::Destroy(*o);
    }
  GiftBoxesOnTable.clear();
  SlotItemsStack.clear();
  OnStackItemsChanged.Raise(SlotItemsStack);
  for (const auto& ref : SwordSlots)
    if (auto* slot = ref.Get()) {
      if (auto* m = dynamic_cast<TableMaterial*>(slot->SlotItem())) engine::Destroy(m->Object());
      slot->SetSlotItem(nullptr);
    }
  // Held or merging materials are in no list but still in their places.
  for (const auto& ref : _materialSlots)
    if (auto* slot = ref.Get())
      if (auto* m = dynamic_cast<TableMaterial*>(slot->SlotItem())) {
        engine::Destroy(m->Object());
        slot->SetSlotItem(nullptr);
      }
  // Written directly and not through the setters, so no threshold check runs and the events below
  // go out once everything has been reset.
  _materialsBought = 0;
  _maxUnlockedMaterialLevel = 1;
  _currentMaterialLevel = 1;
  // Needs the level set above, and the coin grant below needs its result: at a first-level price
  // of 15 the player starts again with 30 coins, enough for two materials.
  CalculateMaterialPrice();
  // The sword slots are empty by now, so both stats fall to 1 times the multiplier of the book in
  // effect, which the reset leaves in place.
  CalculateStats();
  if (_wallet) _wallet->SetCoinsAmount(int64_t{2} * _materialPrice);
  OnTableSpaceChanged.Raise();
  OnCurrentMaterialLevelChanged.Raise();
  OnNewMaterialLevelUnlocked.Raise();
  OnMaterialBought.Raise();
  // Comes last so that the record holds the finished reset and the new stage does not reload old
  // materials.
  SaveMergeTableData();
}

}  // namespace _1CodeBase::GameLogic::MergeTableLogic
