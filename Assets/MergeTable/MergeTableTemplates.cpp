// The merge table in the world: its places, sword slots, sell target and sword preview, the
// material and gift-box templates it creates, and the drag-and-drop controller.
#include <fmt/format.h>

#include <array>
#include <string>

#include "1CodeBase/GameLogic/MergeTableLogic/AutoMerge.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MaterialSlot.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MergeInputController.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MergeTable.h"
#include "1CodeBase/GameLogic/MergeTableLogic/TableGiftBox.h"
#include "1CodeBase/GameLogic/MergeTableLogic/TableMaterial.h"
#include "1CodeBase/GameLogic/MergeTableLogic/TableWeapon.h"
#include "1CodeBase/Infrastructure/AssetManagement/AssetAddress.h"
#include "1CodeBase/UI/MergeTableUI/MergeTableButtons.h"
#include "Assets/Assets.h"
#include "Assets/Look/Models.h"
#include "Assets/Look/Palette.h"
#include "Assets/Look/WeaponModels.h"
#include "Assets/MergeTable/MergeTableLayout.h"
#include "Assets/Player/PlayerTemplates.h"
#include "Assets/Screens/ScreenKit.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Assets {
namespace {

using namespace _1CodeBase::GameLogic::MergeTableLogic;
using _1CodeBase::GameLogic::Collectables::GiftBoxType;
using Look::AddPart;
using Look::Toon;
namespace Meshes = Look::Meshes;

// Matches the number of colours in Palette::MaterialLevels. A higher count would still build, but
// the extra levels would repeat the last look, since MaterialLevelLook clamps.
constexpr int kMaterialLevels = 12;
// AddPreview walks this list in step with its holder names, fields and lists, so the order here
// must stay the same as theirs.
constexpr std::array<_1CodeBase::GameLogic::LevelLogic::LevelStages, 3> kStages{
    _1CodeBase::GameLogic::LevelLogic::LevelStages::OneHandedSwords, _1CodeBase::GameLogic::LevelLogic::LevelStages::OneHandedAxes,
    _1CodeBase::GameLogic::LevelLogic::LevelStages::TwoHandedSwords};
// Pads are 1.4 wide, which leaves a gap of 0.2 between neighbours in a row.
constexpr float kPlaceSpacing = 1.6f;
constexpr float kMaterialScale = 0.7f;
// A unit box scaled by 0.7 reaches 0.35 below its pivot, so its underside hangs at 0.15, just over
// the pad's top at 0.1.
constexpr float kMaterialHeight = 0.5f;  // above its place
// The rows of material places, far (top of the screen) to near; Index 1-3 is the far row.
constexpr std::array<float, 3> kRowZ{0.6f, -1.0f, -2.6f};
constexpr float kSwordRowZ = 2.4f;
constexpr glm::vec3 kPreviewPosition{0.0f, 1.4f, 4.6f};
// Right of the middle row: the last pad there ends at x 2.3 and the sell pad, 1.0 wide, begins at
// 2.55.
constexpr glm::vec3 kSellPosition{3.05f, 0.0f, -1.0f};

struct Sounds {
  std::shared_ptr<engine::AudioClip> drag = engine::AudioClip::Tone(660.0f, 0.08f, engine::Waveform::Triangle);
  std::shared_ptr<engine::AudioClip> drop = engine::AudioClip::Tone(440.0f, 0.1f, engine::Waveform::Triangle);
  std::shared_ptr<engine::AudioClip> pop = engine::AudioClip::Chord({523.0f, 659.0f, 784.0f}, 0.25f);
};
// The clips are generated once, on first use; the templates then share them by pointer.
const Sounds& TableSounds() {
  static const Sounds sounds;
  return sounds;
}

// The level on a material: a small world-space canvas facing the table's camera.
void AddLevelLabel(engine::SceneObject& material, _1CodeBase::UI::MergeTableUI::TableWeaponLevelUI& label) {
  // Sized in the material's own space: 100 units at 0.012 make 1.2, which the material's scale of
  // 0.7 brings down to 0.84 in the table's space.
  auto& canvasObject = material.CreateChild("Canvas");
  auto& rect = engine::ui::RectTransform::Ensure(canvasObject);
  rect.SetSizeDelta({100.0f, 100.0f});
  rect.SetLocalPosition({0.0f, 0.9f, 0.0f});
  rect.SetLocalScale(glm::vec3(0.012f));
  rect.SetLocalEulerAngles({55.0f, 0.0f, 0.0f});
  auto& canvas = canvasObject.AddComponent<engine::ui::Canvas>();
  canvas.SetRenderMode(engine::ui::RenderMode::WorldSpace);
  auto& text = Screens::Label(Screens::Fill(canvasObject, "TableWeaponLvl"), "", 72);
  Screens::OnUiLayer(canvasObject);
  // The component gets its canvas and text handed over here, since both are made in this function;
  // the text starts empty.
  label._canvas = &canvas;
  label._tableWeaponLvl = &text;
}

std::shared_ptr<engine::ObjectTemplate> MaterialTemplate(int level) {
  auto root = std::make_unique<engine::SceneObject>(fmt::format("TableMaterial_{}", level));
  root->SetTag("TableMaterial");
  // The offset lies in the template itself, so an instance put under a place with its local
  // position kept floats at the right height.
  root->GetTransform().SetLocalPosition({0.0f, kMaterialHeight, 0.0f});
  root->GetTransform().SetLocalScale(glm::vec3(kMaterialScale));
  const Look::MaterialLook look = Look::MaterialLevelLook(level);
  root->AddComponent<engine::MeshRenderer>(look.mesh, Toon(look.color));
  // Keeps a newly created material silent.
  root->AddComponent<engine::AudioSource>().SetPlayOnAwake(false);
  // Around the pivot, so a drop ray starting at the held item never hits the item itself.
  root->AddComponent<engine::BoxCollider>(glm::vec3(1.0f));
  auto& material = root->AddComponent<TableMaterial>();
  material.Level = level;
  // 0.7 * 1.2 = 0.84, a fifth larger than the resting scale set above.
  material._dragScale = kMaterialScale * 1.2f;
  material._dragSound = TableSounds().drag;
  material._dropSound = TableSounds().drop;
  // The label component is added first so that AddLevelLabel can fill in its fields.
  AddLevelLabel(*root, root->AddComponent<_1CodeBase::UI::MergeTableUI::TableWeaponLevelUI>());
  return std::make_shared<engine::ObjectTemplate>(std::move(root));
}

std::shared_ptr<engine::ObjectTemplate> GiftBoxTemplate(GiftBoxType type) {
  static const char* names[] = {"TableGiftBox_Regular", "TableGiftBox_Rare", "TableGiftBox_Mystery"};
  // The bow in the ribbon's colour of each kind's wrapping.
  static const glm::vec4 bows[] = {Look::Palette::Gold, {0.96f, 0.97f, 1.0f, 1.0f}, {0.35f, 0.95f, 0.45f, 1.0f}};
  // The enum's value picks name, bow and wrapping, so both arrays must keep the enum's order.
  // Look::GiftBox clamps its kind, but these arrays do not: a new kind needs an entry in each.
  const auto i = static_cast<std::size_t>(type);
  auto root = std::make_unique<engine::SceneObject>(names[i]);
  root->GetTransform().SetLocalPosition({0.0f, kMaterialHeight, 0.0f});
  root->GetTransform().SetLocalScale(glm::vec3(kMaterialScale));
  root->AddComponent<engine::MeshRenderer>(Meshes::Box(), Look::GiftBox(static_cast<int>(i)));
  // The source carries the pop clip itself, unlike a material's, whose two sounds are fields of
  // TableMaterial. Play on awake is off so that creating a box makes no sound.
  root->AddComponent<engine::AudioSource>(TableSounds().pop).SetPlayOnAwake(false);
  root->AddComponent<engine::BoxCollider>(glm::vec3(1.0f));
  // One loop makes both halves: side mirrors the offset and the tilt. The bow's centre at 0.62 is
  // just over the lid, which lies at 0.5.
  for (float side : {-1.0f, 1.0f})
    AddPart(*root, side < 0 ? "BowLeft" : "BowRight", Meshes::Sphere(), Toon(bows[i]), {0.18f * side, 0.62f, 0.0f},
            {0.34f, 0.22f, 0.22f}, {0.0f, 0.0f, -25.0f * side});
  // A mystery box asks its question.
  if (type == GiftBoxType::Mystery) {
    auto& canvasObject = root->CreateChild("Canvas");
    auto& rect = engine::ui::RectTransform::Ensure(canvasObject);
    rect.SetSizeDelta({100.0f, 100.0f});
    // Placed above the bow, whose loops are centred at 0.62.
    rect.SetLocalPosition({0.0f, 1.05f, 0.0f});
    rect.SetLocalScale(glm::vec3(0.014f));
    rect.SetLocalEulerAngles({55.0f, 0.0f, 0.0f});
    canvasObject.AddComponent<engine::ui::Canvas>().SetRenderMode(engine::ui::RenderMode::WorldSpace);
    Screens::Label(Screens::Fill(canvasObject, "Question"), "?", 90, Look::Palette::Gold);
    Screens::OnUiLayer(canvasObject);
  }
  root->AddComponent<TableGiftBox>().GiftBoxType = type;
  return std::make_shared<engine::ObjectTemplate>(std::move(root));
}

// Builds one place with pad, collider, merge effect and slot, for materials and sword parts alike.
// Type decides the tag and the pad's colour. An index identifies a place only together with its
// type: material places count from 1 and sword slots from 0, so both have a 1 and a 2.
MaterialSlot& AddPlace(engine::SceneObject& parent, std::string name, glm::vec3 position, int index, SlotType type) {
  auto& place = parent.CreateChild(std::move(name));
  place.SetTag(type == SlotType::SwordSlot ? "SwordSlot" : "MaterialSlot");
  place.GetTransform().SetLocalPosition(position);
  const glm::vec4 color = type == SlotType::SwordSlot ? Look::Palette::Gold : Look::Palette::TrackEdge;
  AddPart(place, "Pad", Meshes::Box(), Look::Plain(color), {0.0f, 0.05f, 0.0f}, {1.4f, 0.1f, 1.4f});
  // Covers the pad's full width but rises to 0.2, twice the pad's height.
  place.AddComponent<engine::BoxCollider>(glm::vec3(1.4f, 0.2f, 1.4f), glm::vec3(0.0f, 0.1f, 0.0f));
  auto& effectObject = place.CreateChild("MergeEffect");
  effectObject.GetTransform().SetLocalPosition({0.0f, kMaterialHeight, 0.0f});
  effectObject.GetTransform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
  engine::ParticleSystemSettings burst;
  burst.playOnAwake = false;  // only a merge plays it
  burst.looping = false;
  burst.duration = 0.5f;
  burst.startLifetime = 0.5f;
  burst.startSpeed = 3.0f;
  burst.startSize = 0.15f;
  burst.startColor = Look::Palette::Gold;
  // With no steady rate, the whole effect is the one burst of 16 at time zero. Lifetime equals
  // duration, so it is over after half a second, the particles having flown about 1.5 units at
  // speed 3.
  burst.rateOverTime = 0.0f;
  burst.bursts = {{0.0f, 16}};
  burst.shapeRadius = 0.3f;
  burst.shapeAngle = 40.0f;
  burst.endAlpha = 0.0f;
  burst.endSize = 0.4f;
  auto& effect = effectObject.AddComponent<engine::ParticleSystem>(burst);
  auto& slot = place.AddComponent<MaterialSlot>();
  slot.Index = index;
  slot.Type = type;
  // The effect sits in a child of the place, so the slot is given a pointer to it.
  slot._mergeEffect = &effect;
  return slot;
}

TableWeapon& AddPreview(engine::SceneObject& table) {
  auto& preview = table.CreateChild("TableWeapon");
  preview.GetTransform().SetLocalPosition(kPreviewPosition);
  preview.GetTransform().SetLocalEulerAngles({-30.0f, 0.0f, 0.0f});
  preview.GetTransform().SetLocalScale(glm::vec3(2.2f));
  auto& weapon = preview.AddComponent<TableWeapon>();
  static const char* holders[] = {"OneHandedSwordsHolder", "OneHandedAxesHolder", "TwoHandedSwordsHolder"};
  // Pointers to the weapon's fields let one loop fill all three stages; position s in each of
  // these arrays must mean the same stage as kStages[s].
  std::array<engine::Ref<engine::SceneObject>*, 3> holderFields{&weapon._oneHandedSwordsHolder, &weapon._oneHandedAxesHolder,
                                                                 &weapon._twoHandedSwordsHolder};
  std::array<std::vector<engine::Ref<engine::SceneObject>>*, 3> lists{&weapon._oneHandedSwords, &weapon._oneHandedAxes,
                                                                       &weapon._twoHandedSwords};
  for (int stage = 0; stage < 3; ++stage) {
    auto& holder = preview.CreateChild(holders[stage]);
    // Together with the same rule for the models below, this leaves exactly one sword showing in
    // the template: the first of the first stage.
    holder.SetActive(stage == 0);
    *holderFields[static_cast<std::size_t>(stage)] = &holder;
    // The crowd's pool draws from the same lists, so the preview shows the sword the run plays.
    const auto& models = Look::WeaponModels(kStages[static_cast<std::size_t>(stage)]);
    for (std::size_t i = 0; i < models.size(); ++i) {
      // Takes a copy, because the model lists are shared and the originals must stay in their own
      // templates.
      auto& model = holder.AdoptChild(models[i]->Root().CloneTree());
      model.SetActive(i == 0);
      // Keeps the list in the order of the models, so a position here is the same position in
      // WeaponModels.
      lists[static_cast<std::size_t>(stage)]->emplace_back(&model);
    }
  }
  return weapon;
}

// Damage and health use this at x -220 and 220: boxes 420 wide leave 20 units between them and
// stay within the 900 of the canvas.
engine::ui::Text& AddStatText(engine::SceneObject& canvas, std::string name, glm::vec2 position) {
  return Screens::Label(canvas, std::move(name), Screens::Anchor::Centre, position, {420.0f, 90.0f}, "", 64);
}

std::shared_ptr<engine::Asset> MergeTableTemplate() {
  auto root = std::make_unique<engine::SceneObject>("MergeTable");
  root->GetTransform().SetLocalPosition(MergeTableLayout::TablePosition);
  // The top is 0.4 thick and centred at -0.2, so its surface is at y 0, where the places stand. It
  // runs from z -3.9 to 5.7, under the nearest row as well as the preview.
  AddPart(*root, "TableTop", Meshes::Box(), Toon(Look::Palette::Wood), {0.0f, -0.2f, 0.9f}, {8.0f, 0.4f, 9.6f});

  auto& table = root->AddComponent<MergeTable>();
  root->AddComponent<AutoMerge>();
  // The crowd's swords take the same weights: the table shows the stats the run plays with.
  table.DamagePerBlade = Player::SwordStats::DamagePerBlade;
  table.DamagePerHolder = Player::SwordStats::DamagePerHolder;
  table.HealthPerHandle = Player::SwordStats::HealthPerHandle;
  table.HealthPerHolder = Player::SwordStats::HealthPerHolder;
  table._materialBasePrice = 10;
  table._materialPriceStep = 5;
  // Levels are pushed in ascending order from 1, so the template for a level is at index level -
  // 1.
  for (int level = 1; level <= kMaterialLevels; ++level) table.TableMaterialTemplates.push_back(MaterialTemplate(level));
  table._regularTableBoxTemplate = GiftBoxTemplate(GiftBoxType::Regular);
  table._rareTableBoxTemplate = GiftBoxTemplate(GiftBoxType::Rare);
  table._mysteryTableBoxTemplate = GiftBoxTemplate(GiftBoxType::Mystery);

  auto& holder = root->CreateChild("SlotsHolder");
  table._slotsHolder = &holder.GetTransform();
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      // Counts row by row from 1: row 1, column 2 is place 6, at x 1.6 and z -1.0. The slots are
      // appended in the same order, so place 6 is at position 5 of _materialSlots.
      const int index = row * 3 + column + 1;
      auto& slot = AddPlace(holder, fmt::format("MaterialSlot_{}", index),
                            {(static_cast<float>(column) - 1.0f) * kPlaceSpacing, 0.0f, kRowZ[static_cast<std::size_t>(row)]},
                            index, SlotType::MaterialSlot);
      table._materialSlots.emplace_back(&slot);
    }
  // The order gives the slots their Index: blade 0, holder 1, handle 2, from x -1.6 to 1.6.
  static const char* swordSlots[] = {"BladeSlot", "HolderSlot", "HandleSlot"};
  for (int i = 0; i < 3; ++i) {
    auto& slot = AddPlace(holder, swordSlots[i], {(static_cast<float>(i) - 1.0f) * kPlaceSpacing, 0.0f, kSwordRowZ}, i,
                          SlotType::SwordSlot);
    table.SwordSlots.emplace_back(&slot);
  }

  auto& sell = root->CreateChild("SellButton");
  sell.SetTag("SellMaterialButton");
  sell.GetTransform().SetLocalPosition(kSellPosition);
  AddPart(sell, "Pad", Meshes::Box(), Toon(Look::Palette::Danger), {0.0f, 0.08f, 0.0f}, {1.0f, 0.16f, 1.3f});
  AddPart(sell, "Coin", Meshes::Coin(), Look::GoldCoin(), {0.0f, 0.3f, 0.0f}, {0.5f, 0.08f, 0.5f});
  // One collider, from y 0 to 0.4, takes in both the pad and the coin floating over it, whose top
  // is at 0.34.
  sell.AddComponent<engine::BoxCollider>(glm::vec3(1.0f, 0.4f, 1.3f), glm::vec3(0.0f, 0.2f, 0.0f));
  table._sellButton = &sell;

  table.TableWeapon = &AddPreview(*root);

  // Stats under the preview, and the equipped book beside them.
  auto& stats = root->CreateChild("StatsCanvas");
  auto& statsRect = engine::ui::RectTransform::Ensure(stats);
  statsRect.SetSizeDelta({900.0f, 240.0f});
  // Far enough behind the sword slots that the level labels of their parts stay clear of it.
  statsRect.SetLocalPosition({0.0f, 0.3f, 4.3f});
  // Turns canvas units into world size: 900 by 240 becomes 5.4 by 1.44.
  statsRect.SetLocalScale(glm::vec3(0.006f));
  statsRect.SetLocalEulerAngles({55.0f, 0.0f, 0.0f});
  stats.AddComponent<engine::ui::Canvas>().SetRenderMode(engine::ui::RenderMode::WorldSpace);
  table._damageText = &AddStatText(stats, "DamageText", {-220.0f, 0.0f});
  table._healthText = &AddStatText(stats, "HealthText", {220.0f, 0.0f});
  auto& effectText = AddStatText(stats, "EnchantmentEffectTMP", {0.0f, 110.0f});
  // The effect line and the book icon below start inactive, so the template shows no equipped
  // book.
  effectText.Object().SetActive(false);
  table._enchantmentEffectTMP = &effectText;
  auto& icon = Screens::Child(stats, "ActiveEnchantmentBookIcon", Screens::Anchor::Centre, {-400.0f, 110.0f}, {120.0f, 120.0f});
  // No sprite is set here; the table receives the image through _activeEnchantmentBookIcon.
  auto& iconImage = Screens::Image(icon, glm::vec4(1.0f), std::shared_ptr<engine::Sprite>{});
  icon.SetActive(false);
  Screens::OnUiLayer(stats);
  table._activeEnchantmentBookIcon = &iconImage;
  auto& particles = root->CreateChild("ActiveEnchantmentBookParticles");
  // The same spot as the sword preview, so the glow surrounds the sword.
  particles.GetTransform().SetLocalPosition(kPreviewPosition);
  static const char* effects[] = {"DamageParticles", "HealthParticles", "IncomeParticles"};
  static const glm::vec4 effectColors[] = {Look::Palette::Danger, Look::Palette::BarFill, Look::Palette::Coin};
  // The effects go into the table's list in this order: damage, health, income. Names and colours
  // are matched by position, so both arrays must change together.
  for (int i = 0; i < 3; ++i) {
    auto& p = particles.CreateChild(effects[i]);
    engine::ParticleSystemSettings glow;
    glow.startColor = effectColors[i];
    glow.startSize = 0.12f;
    glow.startSpeed = 0.6f;
    glow.startLifetime = 1.2f;
    // At 12 a second and 1.2 seconds of life, about 14 motes are in the air at once.
    glow.rateOverTime = 12.0f;
    glow.shapeRadius = 0.6f;
    // Motes rising round the sword and fading, not dots that blink out.
    glow.shapeAngle = 15.0f;
    glow.endAlpha = 0.0f;
    glow.endSize = 0.3f;
    p.AddComponent<engine::ParticleSystem>(glow);
    // All three start inactive, so none glows until one is switched on.
    p.SetActive(false);
    table._activeEnchantmentBookParticles.emplace_back(&p);
  }
  return std::make_shared<engine::ObjectTemplate>(std::move(root));
}

std::shared_ptr<engine::Asset> MergeInputControllerTemplate() {
  auto root = std::make_unique<engine::SceneObject>("MergeInputController");
  root->AddComponent<MergeInputController>();
  return std::make_shared<engine::ObjectTemplate>(std::move(root));
}

}  // namespace

void RegisterMergeTable() {
  using _1CodeBase::Infrastructure::AssetManagement::AssetAddress;
  auto& catalogue = engine::AssetCatalogue::Instance();
  // Passes the builder functions rather than finished templates. They return the general Asset
  // type, so typeid tells the catalogue what kind of asset each address holds.
  catalogue.RegisterTyped(AssetAddress::MergeTablePath, typeid(engine::ObjectTemplate), MergeTableTemplate, {});
  catalogue.RegisterTyped(AssetAddress::MergeInputControllerPath, typeid(engine::ObjectTemplate),
                          MergeInputControllerTemplate, {});
}

}  // namespace Assets
