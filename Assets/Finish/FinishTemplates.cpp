/*
 * Builds a level's finish area and the boss templates in code, filling the component fields that
 * the game logic reads. BuildFinish lays everything out along local z from the finish line:
 * prisms, shields and stage weapons go under the StageFinish object, while the score pointer and
 * the boss spawn point hang on the root beside it. BossTemplate is separate: it turns a list of
 * blocks from BossShape into tagged parts with colliders and adds a health bar above them. The Add
 * helpers each create one object under a given parent, which then owns it.
 */
#include "Assets/Finish/FinishTemplates.h"

#include "Assets/Finish/FinishEffects.h"
#include "1CodeBase/GameLogic/Enemies/IncomeUI.h"
#include "1CodeBase/GameLogic/FinishLogic/Boss.h"
#include "1CodeBase/GameLogic/FinishLogic/Finish.h"
#include "1CodeBase/GameLogic/FinishLogic/VoxelDestructiblePart.h"
#include "1CodeBase/UI/Boss/BossHealthUI.h"
#include "Assets/Level/LevelTemplates.h"
#include "Assets/Look/Models.h"
#include "Assets/Look/TrackLook.h"
#include "engine/assets/Sprite.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "Assets/Look/Typography.h"
#include "Assets/Track/TrackTemplates.h"

#include <fmt/format.h>

#include <cmath>
#include <vector>

namespace Assets::Finish {
namespace {

using namespace _1CodeBase::GameLogic::FinishLogic;
namespace Look = Assets::Look;

constexpr int kPrismRows = 10;
// Three columns of prisms across the whole finish, as wide as the track before it.
constexpr float kFinishWidth = Assets::Level::PlatformWidth;
// Column centres lie a third of the width apart, so taking off 0.4 leaves that gap between
// neighbours and 0.2 at each edge. A width of 9 would give prisms 2.6 wide.
constexpr float kColumnWidth = kFinishWidth / 3.0f - 0.4f;
constexpr float kColumnX[3] = {-kFinishWidth / 3.0f, 0.0f, kFinishWidth / 3.0f};
// Distances from the finish line, which must keep this order: prism rows at 6 to 42, the shields'
// trigger at 46, shields at 50, 56 and 62, stage weapons at 72, and the floor's end at 84.
constexpr float kFirstRowZ = 6.0f;
constexpr float kRowStep = 4.0f;
constexpr float kShieldsTriggerZ = 46.0f;
constexpr float kFirstShieldZ = 50.0f;
constexpr float kShieldStep = 6.0f;
constexpr float kStageWeaponZ = 72.0f;
constexpr float kFinishLength = 84.0f;

// A trigger reports overlaps without blocking, so swords can pass through whatever gets one.
engine::BoxCollider& AddTrigger(engine::SceneObject& o, glm::vec3 size, glm::vec3 center) {
  auto& c = o.AddComponent<engine::BoxCollider>(size, center);
  c.SetIsTrigger(true);
  return c;
}

// Prisms are numbered row by row, three to a row. Index 25 gives row 8, column 1, which is x 0 and
// z 6 + 4 * 8 = 38.
FinishPrism& AddPrism(engine::SceneObject& parent, int index) {
  const int row = index / 3, column = index % 3;
  auto& o = parent.CreateChild(fmt::format("Prism_{0}", index));
  o.GetTransform().SetLocalPosition({kColumnX[column], 0.0f, kFirstRowZ + kRowStep * static_cast<float>(row)});
  auto& prism = o.AddComponent<FinishPrism>();
  prism.Row = row;
  AddTrigger(o, {kColumnWidth, 2.4f, 1.2f}, {0.0f, 1.2f, 0.0f});
  // The model carries its health, so that a broken prism leaves no "0" behind.
  auto& model = o.CreateChild("PrismModel");
  prism.PrismModel = &model;
  // The colour changes at row 8, the same row where BuildFinish switches holders; change both
  // together.
  Look::AddPart(model, "Mesh", Look::Meshes::Prism(),
                Look::Toon(row < 8 ? Look::TrackPalette::Prism : Look::TrackPalette::PrismFar), {0.0f, 1.2f, 0.0f},
                {kColumnWidth, 2.4f, 1.2f});
  // The coin stands at z 1.4, behind the prism's back face at 0.6. It hangs on the prism object
  // rather than the model, so hiding the model leaves it in view.
  auto& coinObject = Look::AddPart(o, "FinishCoins", Look::Meshes::Coin(), Look::GoldCoin(),
                                   {0.0f, 0.5f, 1.4f}, {0.7f, 0.12f, 0.7f}, {90.0f, 0.0f, 0.0f});
  auto& coins = coinObject.AddComponent<FinishCoins>();
  coins.Model = coinObject.GetComponent<engine::MeshRenderer>();
  prism.FinishCoins = &coins;
  // On the prism, not on the flat, turned coin, so the popup stands upright.
  coins.IncomeUI = &Track::AddIncomePopup(o, 2.8f);
  coinObject.AddComponent<engine::AudioSource>();
  AddTrigger(coinObject, glm::vec3(1.0f), glm::vec3(0.0f));
  // The prism's front face is at z -0.6, so the number floats 0.1 before it, on the crowd's side.
  prism._health = &Look::AddWorldLabel(model, "Health", {0.0f, 1.4f, -0.7f}, {300.0f, 150.0f}, "10", 110);
  return prism;
}

FinishShield& AddShield(engine::SceneObject& parent, int index) {
  auto& o = parent.CreateChild(fmt::format("Shield_{0}", index));
  o.GetTransform().SetLocalPosition({0.0f, 0.0f, kFirstShieldZ + kShieldStep * static_cast<float>(index)});
  auto& shield = o.AddComponent<FinishShield>();
  // The place in the finish's list: the pointer counts shields by it.
  shield._shieldIndex = index;
  // Amounts rise along the track: 1, 2 and 3 for the three shields.
  shield.Amount = index + 1;
  AddTrigger(o, {kFinishWidth, 4.0f, 1.0f}, {0.0f, 2.0f, 0.0f});
  shield._audioSource = &o.AddComponent<engine::AudioSource>();
  auto& model = Look::AddPart(o, "Model", Look::Meshes::Box(), Look::Toon(Look::TrackPalette::Shield), {0.0f, 2.0f, 0.0f},
                              {kFinishWidth - 0.4f, 4.0f, 0.5f});
  // Only the renderer is handed over. The trigger and the audio source sit on the shield object,
  // so they do not depend on the model being visible.
  shield._modelToDisable = model.GetComponent<engine::MeshRenderer>();
  auto& hp = Look::AddWorldLabel(o, "HpCanvas", {0.0f, 2.4f, -0.4f}, {500.0f, 200.0f}, "100", 140);
  shield._healthText = &hp;
  // AddWorldLabel returns the text; its parent is the canvas object, and that is what has to be
  // switched to show or hide the whole label.
  shield._hpCanvas = &hp.Object().Parent()->GetTransform().Object();
  auto& income = Look::AddWorldLabel(o, "IncomeCanvas", {0.0f, 4.6f, -0.4f}, {500.0f, 200.0f}, "+", 120,
                                     Look::Palette::Coin);
  auto& incomeCanvas = *income.Object().Parent();
  // Hidden before IncomeUI is added, so that component does not wake until the canvas is first
  // activated.
  incomeCanvas.SetActive(false);
  shield._incomeCanvas = &incomeCanvas;
  shield.IncomeUI = &incomeCanvas.AddComponent<_1CodeBase::GameLogic::Enemies::IncomeUI>();
  return shield;
}

engine::SceneObject& AddStageWeapon(engine::SceneObject& parent, const char* name, glm::vec4 blade, float length) {
  Look::SwordLook look;
  look.blade = blade;
  look.length = length;
  auto& o = parent.CreateChild(name);
  // Every stage weapon is built at this same spot, so only one of them should be visible at a
  // time.
  o.GetTransform().SetLocalPosition({0.0f, 0.0f, kStageWeaponZ});
  o.AddComponent<NextStageWeapon>()._confetti = ConfettiEffect();
  AddTrigger(o, {kFinishWidth, 6.0f, 2.0f}, {0.0f, 3.0f, 0.0f});
  // A big sword standing on a plinth.
  Look::AddPart(o, "Plinth", Look::Meshes::Box(), Look::Toon(Look::TrackPalette::Stone), {0.0f, 0.3f, 0.0f},
                {2.0f, 0.6f, 2.0f});
  // The sword is built only as a source: its direct children are remade under the weapon with the
  // same mesh and first material. The 0.6 lift is the plinth's height. Each child needs a mesh
  // renderer with at least one material, as neither is checked here.
  auto sword = Look::BuildSword(look);
  for (const auto& part : sword->Children()) {
    auto* r = part->GetComponent<engine::MeshRenderer>();
    auto& t = part->GetTransform();
    Look::AddPart(o, part->Name(), r->mesh, r->sharedMaterials.front(), t.LocalPosition() + glm::vec3(0.0f, 0.6f, 0.0f),
                  t.LocalScale(), t.LocalEulerAngles());
  }
  return o;
}

}  // namespace

_1CodeBase::GameLogic::FinishLogic::Finish& BuildFinish(engine::SceneObject& levelRoot, float z) {
  auto& root = levelRoot.CreateChild("Finish");
  root.GetTransform().SetLocalPosition({0.0f, 0.0f, z});
  auto& finish = root.AddComponent<_1CodeBase::GameLogic::FinishLogic::Finish>();
  // The finish line itself: one unit deep, across the whole track, at the root's origin.
  AddTrigger(root, {kFinishWidth, 6.0f, 1.0f}, {0.0f, 3.0f, 0.0f});
  // A hair above the track, so that where the two overlap the finish's colour shows.
  Look::AddPart(root, "FinishFloor", Look::Meshes::Box(), Look::Plain(Look::TrackPalette::FinishFloor),
                {0.0f, -0.49f, kFinishLength * 0.5f}, {kFinishWidth, 1.0f, kFinishLength});
  // The finish moves further than the track grows on longer runs; this stretch of track in the
  // track's colour, a hair below it, fills what would be a gap in the floor.
  Look::AddPart(root, "FinishApron", Look::Meshes::Box(), Look::Plain(Look::Palette::Track),
                {0.0f, -0.51f, -ApronLength * 0.5f}, {kFinishWidth, 1.0f, ApronLength});

  auto& stage = root.CreateChild("StageFinish");
  finish.StageFinish = &stage;
  // Prisms 0 to 23 go under this holder and 24 to 29 under the other, so the first eight rows can
  // be switched as one. The finish's list still holds all thirty in index order, whichever holder
  // they are in.
  auto& firstRows = stage.CreateChild("Rows0to7PrismsHolder");
  finish._rows0to7prismsHolder = &firstRows;
  auto& lastRows = stage.CreateChild("Rows8to9Prisms");
  for (int i = 0; i < kPrismRows * 3; ++i)
    finish._prisms.emplace_back(&AddPrism(i / 3 < 8 ? firstRows : lastRows, i));
  auto& shieldsTrigger = stage.CreateChild("ShieldsTrigger");
  shieldsTrigger.GetTransform().SetLocalPosition({0.0f, 0.0f, kShieldsTriggerZ});
  shieldsTrigger.AddComponent<ShieldsTrigger>();
  AddTrigger(shieldsTrigger, {kFinishWidth, 6.0f, 1.0f}, {0.0f, 3.0f, 0.0f});
  // Added in index order, so that Shields[i] is the shield whose _shieldIndex is i.
  for (int i = 0; i < 3; ++i) finish.Shields.emplace_back(&AddShield(stage, i));
  finish.OneHandedAxesStageWeapon = &AddStageWeapon(stage, "OneHandedAxesStageWeapon", Look::Palette::Tiers[3], 3.0f);
  finish.TwoHandedSwordsStageWeapon =
      &AddStageWeapon(stage, "TwoHandedSwordsStageWeapon", Look::Palette::Tiers[5], 4.0f);
  finish.BowsStageWeapon = &AddStageWeapon(stage, "BowsStageWeapon", Look::Palette::Tiers[8], 3.5f);

  auto& pointer = root.CreateChild("TopScorePointer");
  // Starts at the finish line, 0.4 outside the left edge, where it does not cover the prisms.
  pointer.GetTransform().SetLocalPosition({-kFinishWidth * 0.5f - 0.4f, 0.0f, 0.0f});
  finish._topScorePointer = &pointer.AddComponent<TopScorePointer>();
  Look::AddPart(pointer, "Arrow", Look::Meshes::Prism(), Look::Toon(Look::TrackPalette::Pointer), {0.0f, 1.0f, 0.0f},
                {0.8f, 0.8f, 0.8f}, {0.0f, 0.0f, -90.0f});

  // Under the root and not under StageFinish, so it stays usable when the stage is switched off.
  auto& spawn = root.CreateChild("BossSpawnPoint");
  spawn.GetTransform().SetLocalPosition({0.0f, 0.0f, 30.0f});
  finish.BossSpawnPoint = &spawn.GetTransform();
  return finish;
}

namespace {

// One box of a boss's body, in the boss's local space with the ground at y 0. The position is the
// box's centre and the size its full extent; critical blocks get the core colour and the critical
// flag.
struct Block {
  glm::vec3 position;
  glm::vec3 size;
  bool critical;
};

// Returns the blocks of one body; any index but 0 and 1 gives the crab. The order matters, because
// BossTemplate names the parts and their ids by position in this list.
std::vector<Block> BossShape(int index) {
  switch (index) {
    case 0:  // a golem: legs, a torso of four, arms, shoulders, a head and its core
      // The last block is the core: 0.3 thick and centred at z -0.75, it stands 0.2 out of the
      // torso's front face at -0.7, towards the crowd.
      return {{{-0.9f, 0.6f, 0}, {1.0f, 1.2f, 1.0f}, false}, {{0.9f, 0.6f, 0}, {1.0f, 1.2f, 1.0f}, false},
              {{-0.9f, 1.8f, 0}, {1.0f, 1.2f, 1.0f}, false}, {{0.9f, 1.8f, 0}, {1.0f, 1.2f, 1.0f}, false},
              {{-0.7f, 3.0f, 0}, {1.4f, 1.2f, 1.4f}, false}, {{0.7f, 3.0f, 0}, {1.4f, 1.2f, 1.4f}, false},
              {{-0.7f, 4.2f, 0}, {1.4f, 1.2f, 1.4f}, false}, {{0.7f, 4.2f, 0}, {1.4f, 1.2f, 1.4f}, false},
              {{-2.1f, 4.4f, 0}, {1.2f, 1.0f, 1.2f}, false}, {{2.1f, 4.4f, 0}, {1.2f, 1.0f, 1.2f}, false},
              {{-2.3f, 3.3f, 0}, {0.9f, 1.2f, 0.9f}, false}, {{2.3f, 3.3f, 0}, {0.9f, 1.2f, 0.9f}, false},
              {{-2.3f, 2.1f, 0}, {1.0f, 1.2f, 1.0f}, false}, {{2.3f, 2.1f, 0}, {1.0f, 1.2f, 1.0f}, false},
              {{0.0f, 5.4f, 0}, {1.3f, 1.2f, 1.3f}, true},   {{0.0f, 3.6f, -0.75f}, {0.8f, 0.8f, 0.3f}, true}};
    case 1: {  // a tower of three storeys of four blocks, with a crown
      std::vector<Block> b;
      // The lowest bit of i picks the x side and the next one the z side. Storeys are centred at
      // 0.75, 2.25 and 3.75, so the top one ends at 4.5, just where the crown begins. Offsets of
      // 0.8 with blocks of 1.5 leave a 0.1 seam.
      for (int storey = 0; storey < 3; ++storey)
        for (int i = 0; i < 4; ++i)
          b.push_back({{i % 2 ? 0.8f : -0.8f, 0.75f + 1.5f * storey, i / 2 ? 0.8f : -0.8f}, {1.5f, 1.5f, 1.5f}, false});
      b.push_back({{0.0f, 5.0f, 0.0f}, {1.6f, 1.0f, 1.6f}, true});
      return b;
    }
    default: {  // a crab: a wide shell, legs, two claws and eyes
      std::vector<Block> b = {{{-1.0f, 1.4f, 0}, {2.0f, 1.2f, 2.2f}, false}, {{1.0f, 1.4f, 0}, {2.0f, 1.2f, 2.2f}, false},
                              {{0.0f, 2.5f, 0}, {2.4f, 1.0f, 2.0f}, false}};
      for (int i = 0; i < 3; ++i) {
        b.push_back({{-2.4f, 0.5f, -0.8f + 0.8f * i}, {0.8f, 1.0f, 0.5f}, false});
        b.push_back({{2.4f, 0.5f, -0.8f + 0.8f * i}, {0.8f, 1.0f, 0.5f}, false});
      }
      // The claws are the critical parts. They reach from z -2.1 to -1.1, ahead of the shell's
      // front, so they face the swords first.
      b.push_back({{-2.8f, 2.0f, -1.6f}, {1.2f, 1.0f, 1.0f}, true});
      b.push_back({{2.8f, 2.0f, -1.6f}, {1.2f, 1.0f, 1.0f}, true});
      b.push_back({{-0.5f, 3.3f, -0.8f}, {0.4f, 0.6f, 0.4f}, false});
      b.push_back({{0.5f, 3.3f, -0.8f}, {0.4f, 0.6f, 0.4f}, false});
      return b;
    }
  }
}

// Must run before the body parts are added, or the bar would not be the first child. The height is
// in the boss's local units.
void AddHealthBar(engine::SceneObject& root, _1CodeBase::UI::Boss::BossHealthUI& ui, float height) {
  // The bar object is the boss's first child.
  auto& bar = root.CreateChild("HealthBar");
  auto& rect = engine::ui::RectTransform::Ensure(bar);
  // Large enough to read from the boss camera on a small screen.
  rect.SetSizeDelta({560.0f, 100.0f});
  rect.SetLocalPosition({0.0f, height, 0.0f});
  // Turns canvas units into world units: 560 by 100 becomes 5.6 by 1.
  rect.SetLocalScale(glm::vec3(0.01f));
  bar.AddComponent<engine::ui::Canvas>().SetRenderMode(engine::ui::RenderMode::WorldSpace);
  auto sprite = std::make_shared<engine::Sprite>(engine::Sprite::Shape::Rectangle, glm::vec4(1.0f));
  // Back, fill and text are created in drawing order, so the fill covers the back and the number
  // stays on top.
  auto& back = bar.CreateChild("Back");
  engine::ui::RectTransform::Ensure(back).SetAnchors({0, 0}, {1, 1});
  auto& backImage = back.AddComponent<engine::ui::Image>();
  backImage.SetSprite(sprite);
  backImage.SetColor(Look::Palette::BarBack);
  auto& fill = bar.CreateChild("Fill");
  engine::ui::RectTransform::Ensure(fill).SetAnchors({0, 0}, {1, 1});
  auto& fillImage = fill.AddComponent<engine::ui::Image>();
  fillImage.SetSprite(sprite);
  fillImage.SetColor(Look::Palette::Danger);
  // A filled image is cut by its fill amount, so the bar can shorten without its rectangle being
  // resized.
  fillImage.SetType(engine::ui::Image::Type::Filled);
  fillImage.SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
  ui._healthBar = &fillImage;
  auto& label = bar.CreateChild("HealthText");
  engine::ui::RectTransform::Ensure(label).SetAnchors({0, 0}, {1, 1});
  auto& text = label.AddComponent<engine::ui::Text>();
  text.SetFontSize(76);
  text.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  text.SetColor(Look::Palette::TextLight);
  auto& outline = label.AddComponent<engine::ui::Outline>();
  outline.SetEffectColor(Look::Palette::TextOutline);
  outline.SetEffectDistance(Look::TextOutlineDistance);
  ui._healthText = &text;
  ui._bar = &bar;
}

}  // namespace

// Builds a new template on every call, unlike the cached effects, so a caller that needs one
// repeatedly should keep it.
std::shared_ptr<engine::ObjectTemplate> BossTemplate(int index) {
  static constexpr const char* names[BossCount] = {"Golem", "Tower", "Crab"};
  // Wraps any index into range. The remainder of a negative number is negative in C++, hence the
  // added count: with three bosses, 4 gives 1 and -1 gives 2.
  const int i = ((index % BossCount) + BossCount) % BossCount;
  auto root = std::make_unique<engine::SceneObject>(fmt::format("Boss_{0}", names[i]));
  root->SetTag("Boss");
  auto& ui = root->AddComponent<_1CodeBase::UI::Boss::BossHealthUI>();
  auto& boss = root->AddComponent<Boss>();
  boss._bossDeathEffect = BossDeathEffect();
  root->AddComponent<BossAnimation>();
  ui._boss = &boss;
  const std::vector<Block> blocks = BossShape(i);
  float top = 0.0f;
  // Finds the highest upper edge so that the bar clears the body by one unit. The golem's head is
  // centred at 5.4 and 1.2 tall, so its top is 6 and the bar sits at 7.
  for (const Block& b : blocks) top = std::max(top, b.position.y + b.size.y * 0.5f);
  AddHealthBar(*root, ui, top + 1.0f);
  // Neighbouring blocks in two shades, so that the body reads as built of blocks.
  const glm::vec4 shades[] = {Look::Palette::Boss, glm::vec4(glm::vec3(Look::Palette::Boss) * 0.72f, 1.0f)};
  // Compares block centres, not upper edges; for the golem this picks its head, block 14.
  std::size_t head = 0;
  for (std::size_t k = 0; k < blocks.size(); ++k)
    if (blocks[k].position.y > blocks[head].position.y) head = k;
  for (std::size_t k = 0; k < blocks.size(); ++k) {
    const Block& b = blocks[k];
    // Adding 10 keeps the sum from going negative, which would make the remainder a bad array
    // index. The golem's feet at x -0.9 and 0.9 give 9 and 10, so they get different shades.
    const int shade = (static_cast<int>(std::floor(b.position.x + 10.0f)) + static_cast<int>(std::floor(b.position.y))) % 2;
    auto& part = Look::AddPart(*root, fmt::format("Part_{0:02}", k), Look::Meshes::Box(),
                               Look::Toon(b.critical ? Look::TrackPalette::BossCore : shades[shade]), b.position,
                               b.size);
    // Eyes on the topmost block, looking at the crowd; they fall with it.
    if (k == head)
      for (float side : {-0.22f, 0.22f})
        Look::AddPart(part, side < 0 ? "EyeLeft" : "EyeRight", Look::Meshes::Box(), Look::Toon(Look::Palette::TextLight),
                      {side, 0.12f, -0.52f}, {0.22f, 0.26f, 0.06f});
    // The colliders are on the parts, so each part needs the tag too; the root's tag is not
    // inherited.
    part.SetTag("Boss");
    part.AddComponent<engine::BoxCollider>();
    auto& voxel = part.AddComponent<VoxelDestructiblePart>();
    // The boss's name and the block's two-digit position, such as Golem_03. Reordering or
    // inserting blocks in BossShape changes which block an id means.
    voxel._persistentId = fmt::format("{0}_{1:02}", names[i], k);
    voxel._isCriticalPart = b.critical;
  }
  // Moving the pointer does not move the objects, so the links between the bar, the boss and their
  // parts stay valid inside the template.
  return std::make_shared<engine::ObjectTemplate>(std::move(root));
}

}  // namespace Assets::Finish
