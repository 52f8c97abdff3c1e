/*
 * Builds the elements that line the track entirely in code: trigger boxes, generated sounds, mesh
 * parts, world-space canvases and the gameplay components that tie them together. Each Fill
 * function dresses an object the caller supplies, and the matching template function makes a named
 * root, runs the same Fill on it and hands it to ObjectTemplate::Build, so both routes give the
 * same element. The sliceable has no Fill of its own: it exists as a template, which the zone's
 * generator holds as its prefab. Components find their parts through raw pointers set here, which
 * point into the element's own tree. The enemy animator controller and the popup's coin sprite are
 * created once and shared.
 */
#include "Assets/Track/TrackTemplates.h"

#include "1CodeBase/GameLogic/AutoRotate.h"
#include "1CodeBase/GameLogic/Collectables/Pickups.h"
#include "1CodeBase/GameLogic/Enemies/Enemy.h"
#include "1CodeBase/GameLogic/Enemies/IncomeUI.h"
#include "1CodeBase/GameLogic/LevelLogic/ProceduralZPosAdjustment.h"
#include "1CodeBase/GameLogic/MapElements/Obstacle.h"
#include "1CodeBase/GameLogic/MapElements/Sliceable.h"
#include "1CodeBase/GameLogic/MapElements/SliceablesGenerator.h"
#include "1CodeBase/GameLogic/SideWalkwayLogic/SideWalkway.h"
#include "Assets/Look/Models.h"
#include "Assets/Look/Palette.h"
#include "Assets/Look/Typography.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Sprite.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

namespace Assets::Track {
namespace {

using namespace _1CodeBase::GameLogic;
using engine::SceneObject;
using Look::AddPart;
using Look::Meshes::Box;
using Look::Meshes::Cylinder;
using Look::Meshes::Sphere;
using Look::Plain;
using Look::Toon;

constexpr float kWorldCanvasScale = 0.01f;  // 100 canvas units per world unit

// The size is in canvas units, not world units. The text is returned so that a caller can restyle
// it, as AddIncomePopup does with the coin colour, or keep a pointer to it.
engine::ui::Text& AddLabel(SceneObject& parent, const std::string& name, const std::string& text, glm::vec2 size) {
  SceneObject& label = parent.CreateChild(name);
  auto& rect = engine::ui::RectTransform::Ensure(label);
  rect.SetSizeDelta(size);
  auto& t = label.AddComponent<engine::ui::Text>();
  t.SetText(text);
  t.SetFontSize(Look::FontSize::Title);
  t.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  t.SetColor(Look::Palette::TextLight);
  return t;
}

SceneObject& AddWorldCanvas(SceneObject& parent, const std::string& name, glm::vec3 position) {
  SceneObject& canvasObject = parent.CreateChild(name);
  auto& rect = engine::ui::RectTransform::Ensure(canvasObject);
  // At the 0.01 scale below, 300 x 120 units cover 3 x 1.2 world units. Children are sized and
  // placed in canvas units and shrink along with the canvas, while position is in the parent's own
  // units.
  rect.SetSizeDelta({300, 120});
  canvasObject.GetTransform().SetLocalPosition(position);
  canvasObject.GetTransform().SetLocalScale(glm::vec3(kWorldCanvasScale));
  canvasObject.AddComponent<engine::ui::Canvas>().SetRenderMode(engine::ui::RenderMode::WorldSpace);
  return canvasObject;
}


// The centre is an offset from the object's origin. Callers in this file pass half the box's
// height as y, so the box stands on the ground: a height of 1.6 centred at 0.8 spans 0 to 1.6.
// Change both numbers together.
engine::BoxCollider& AddTrigger(SceneObject& o, glm::vec3 size, glm::vec3 center = glm::vec3(0.0f)) {
  auto& box = o.AddComponent<engine::BoxCollider>(size, center);
  box.SetIsTrigger(true);
  return box;
}

// Built on the first call and then shared by every enemy, so a change made to it at run time would
// reach all of them.
std::shared_ptr<engine::AnimatorController> EnemyController() {
  static auto controller = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddTrigger("Hit").AddTrigger("Dead");
    c->AddState({"Idle", 1.0f, true, {}});
    c->AddState({"Hit", 0.3f, false, {}});
    // The event sits at 0.8 s, the very end of the 0.8 s state. If the length changes, move the
    // event with it, or the end of the death is announced at the wrong moment.
    c->AddState({"Dead", 0.8f, false, {{0.8f, "OnDeathAnimFinish"}}});
    // Starting from any state lets a killing blow interrupt the flinch instead of waiting for the
    // enemy to return to Idle.
    c->AddTransition({engine::AnimatorController::kAnyState, "Dead", {engine::AnimatorCondition::Trigger("Dead")}});
    c->AddTransition({"Idle", "Hit", {engine::AnimatorCondition::Trigger("Hit")}});
    // A hit that lands during the flinch starts it again; without this transition Hit would have
    // no answer to the trigger.
    c->AddTransition({"Hit", "Hit", {engine::AnimatorCondition::Trigger("Hit")}});
    // This one has no trigger: the state's end alone brings the enemy back to Idle. Without it, an
    // enemy hit once would stay in Hit until it died.
    c->AddTransition({.from = "Hit", .to = "Idle", .hasExitTime = true, .exitTime = 1.0f});
    return c;
  }();
  return controller;
}

}  // namespace

// The canvas starts inactive, so the component goes on the element itself and not on the canvas,
// where it would be switched off together with what it has to show.
Enemies::IncomeUI& AddIncomePopup(SceneObject& element, float height) {
  SceneObject& canvas = AddWorldCanvas(element, "IncomeCanvas", {0.0f, height, 0.0f});
  canvas.SetActive(false);
  auto& text = AddLabel(canvas, "Amount", "+0", {220, 100});
  text.SetColor(Look::Palette::Coin);
  SceneObject& coin = canvas.CreateChild("Coin");
  engine::ui::RectTransform::Ensure(coin).SetSizeDelta({70, 70});
  // With both centred on their positions, the 220-wide amount reaches left to -110 and the 70-wide
  // coin at -150 ends at -115, which leaves a gap of 5 units. A wider label or coin needs this
  // offset moved too.
  coin.GetTransform().SetLocalPosition({-150.0f, 0.0f, 0.0f});
  auto& icon = coin.AddComponent<engine::ui::Image>();
  // One sprite serves every popup; it is made when the first popup is built and lives until the
  // program ends.
  static const auto coinSprite =
      std::make_shared<engine::Sprite>(engine::Sprite::Shape::Circle, Look::Palette::Coin, 64, 64, "$");
  icon.SetSprite(coinSprite);
  auto& popup = element.AddComponent<Enemies::IncomeUI>();
  popup._canvas = &canvas;
  popup._amount = &text;
  popup._coin = &icon;
  // Measured from the same origin as height, so the popup rises by 1.5: one placed at 1.8 ends at
  // 3.3, and an enemy's at 3.2 ends at 4.7.
  popup._endValueY = height + 1.5f;
  return popup;
}

void FillObstacle(SceneObject& root) {
  root.AddComponent<MapElements::Obstacle>();
  // As wide as the block but 0.8 deep against its 0.6, so contact begins 0.1 before the visible
  // face on either side.
  AddTrigger(root, {3.0f, 1.6f, 0.8f}, {0.0f, 0.8f, 0.0f});
  AddPart(root, "Block", Box(), Toon(Look::Palette::Danger), {0.0f, 0.6f, 0.0f}, {3.0f, 1.2f, 0.6f});
  // The spikes stand at x = -1.1, -0.37, 0.36 and 1.09, evenly spread over the 3.0-wide block.
  // Their centre at 1.45 less half their 0.5 height puts their feet at 1.2, the top of the block.
  for (int i = 0; i < 4; ++i)
    AddPart(root, fmt::format("Spike{}", i), Look::Meshes::Prism(), Toon(Look::Palette::Steel),
            {-1.1f + 0.73f * static_cast<float>(i), 1.45f, 0.0f}, {0.4f, 0.5f, 0.4f});
}

std::shared_ptr<engine::ObjectTemplate> ObstacleTemplate() {
  return engine::ObjectTemplate::Build([] {
    auto root = std::make_unique<SceneObject>("Obstacle");
    FillObstacle(*root);
    return root;
  });
}

std::shared_ptr<engine::ObjectTemplate> SliceableTemplate() {
  return engine::ObjectTemplate::Build([] {
    auto root = std::make_unique<SceneObject>("Sliceable");
    auto& source = root->AddComponent<engine::AudioSource>();
    source.SetClip(engine::AudioClip::Noise(0.12f));
    AddTrigger(*root, {1.2f, 1.2f, 1.2f}, {0.0f, 0.6f, 0.0f});
    auto& sliceable = root->AddComponent<MapElements::Sliceable>();
    SceneObject& models = root->CreateChild("SliceableModels");
    sliceable._sliceableModels = &models.GetTransform();
    const glm::vec4 skins[] = {{0.95f, 0.3f, 0.3f, 1.0f}, {1.0f, 0.62f, 0.18f, 1.0f}};
    // Both fruits occupy the same spot under the shared models parent and differ in colour only.
    // Each carries its own pair of halves, so the pieces always match the fruit they come from.
    for (int m = 0; m < 2; ++m) {
      SceneObject& whole = models.CreateChild(fmt::format("Fruit{}", m));
      whole.GetTransform().SetLocalPosition({0.0f, 0.6f, 0.0f});
      whole.AddComponent<engine::MeshRenderer>(Sphere(), Toon(skins[m]));
      whole.GetTransform().SetLocalScale(glm::vec3(1.0f));
      // The halves are children of the whole fruit, so switching that object off would hide them
      // too; to show only the pieces, its renderer has to be hidden instead.
      for (int k = 0; k < 2; ++k) {
        SceneObject& half = whole.CreateChild(k == 0 ? "HalfLeft" : "HalfRight");
        half.GetTransform().SetLocalPosition({k == 0 ? -0.15f : 0.15f, 0.0f, 0.0f});
        half.GetTransform().SetLocalScale({0.45f, 1.0f, 1.0f});
        half.AddComponent<engine::MeshRenderer>(Sphere(), Toon(skins[m]));
        half.AddComponent<engine::SphereCollider>(0.5f);
        half.AddComponent<engine::Rigidbody>().SetMass(0.3f);
        // Each half has a solid collider and a body with mass. Keeping it inactive stops it from
        // falling or pushing the other half away before the fruit is cut.
        half.SetActive(false);
      }
    }
    sliceable.IncomeUI = &AddIncomePopup(*root, 1.8f);
    return root;
  });
}

void FillSliceableZone(SceneObject& root, bool line) {
  root.AddComponent<LevelLogic::ProceduralZPosAdjustment>();
  AddTrigger(root, {20.0f, 3.0f, 1.0f}, {0.0f, 1.5f, 0.0f});
  auto& generator = root.AddComponent<MapElements::SliceablesGenerator>();
  // Only the prefab is stored; no sliceable is placed here. Each filled zone builds a template of
  // its own.
  generator._sliceablePrefab = SliceableTemplate();
  generator._generationShape = line ? MapElements::SliceablesGenerator::GenerationShape::Line
                                    : MapElements::SliceablesGenerator::GenerationShape::Rectangular;
  auto& holder = root.AddComponent<MapElements::SliceablesHolder>();
  holder._sliceablesGenerator = &generator;
}

std::shared_ptr<engine::ObjectTemplate> SliceableZoneTemplate(bool line) {
  return engine::ObjectTemplate::Build([line] {
    auto root = std::make_unique<SceneObject>(line ? "SliceableLineZone" : "SliceableZone");
    FillSliceableZone(*root, line);
    return root;
  });
}

void FillAnvil(SceneObject& root, int32_t damage) {
  // The kinematic body ignores forces and gravity, so the anvil stays where code puts it instead
  // of dropping through the ground, which its trigger box would not stop.
  auto& body = root.AddComponent<engine::Rigidbody>();
  body.SetIsKinematic(true);
  body.SetUseGravity(false);
  AddTrigger(root, {1.2f, 1.0f, 0.8f}, {0.0f, 0.5f, 0.0f});
  root.AddComponent<engine::AudioSource>().SetClip(engine::AudioClip::Tone(660.0f, 0.1f, engine::Waveform::Square));
  root.AddComponent<SideWalkwayLogic::Anvil>().Damage = damage;
  const glm::vec4 iron{0.32f, 0.34f, 0.4f, 1.0f};
  AddPart(root, "Base", Box(), Toon(iron), {0.0f, 0.2f, 0.0f}, {0.6f, 0.4f, 0.5f});
  AddPart(root, "Face", Box(), Toon(iron), {0.0f, 0.6f, 0.0f}, {1.1f, 0.3f, 0.5f});
}

std::shared_ptr<engine::ObjectTemplate> AnvilTemplate(int32_t damage) {
  return engine::ObjectTemplate::Build([damage] {
    auto root = std::make_unique<SceneObject>("Anvil");
    FillAnvil(*root, damage);
    return root;
  });
}

void FillSideWalkway(SceneObject& root) {
  // The gate carries the trigger across the track; the lane runs beside it.
  AddTrigger(root, {26.0f, 3.0f, 0.6f}, {0.0f, 1.5f, 0.0f});
  root.AddComponent<engine::AudioSource>().SetClip(engine::AudioClip::Chord({523.0f, 659.0f, 784.0f}, 0.3f));
  auto& walkway = root.AddComponent<SideWalkwayLogic::SideWalkway>();
  SceneObject& lane = root.CreateChild("SideWalkway");
  // The gate's 26-wide trigger spans x from -13 to 13, so it also covers the lane, whose 2.0-wide
  // belt at -11.5 runs from -12.5 to -10.5. The arch and the damage canvas repeat this x; move all
  // three together.
  lane.GetTransform().SetLocalPosition({-11.5f, 0.0f, 0.0f});
  // The belt is 30 long and centred at z = -15, so it starts level with the gate and ends at z =
  // -30.
  AddPart(lane, "Belt", Box(), Toon(Look::Palette::TrackEdge), {0.0f, 0.05f, -15.0f}, {2.0f, 0.1f, 30.0f});
  AddPart(root, "Arch", Look::Meshes::Box(), Toon(Look::Palette::GateFrame), {-11.5f, 2.6f, 0.0f}, {2.4f, 0.3f, 0.3f});
  SceneObject& canvas = AddWorldCanvas(root, "DamageCanvas", {-11.5f, 3.4f, 0.0f});
  SceneObject& fill = canvas.CreateChild("Filling");
  engine::ui::RectTransform::Ensure(fill).SetSizeDelta({260, 30});
  auto& image = fill.AddComponent<engine::ui::Image>();
  image.SetColor(Look::Palette::BarFill);
  image.SetType(engine::ui::Image::Type::Filled);
  // An empty bar agrees with the "+0 DAMAGE" text below; both show the state before anything has
  // been earned.
  image.SetFillAmount(0.0f);
  walkway._filling = &image;
  walkway._damageText = &AddLabel(canvas, "DamageText", "+0 DAMAGE", {300, 80});
  walkway._sideWalkway = &lane.GetTransform();
  // Reads back the AudioSource added at the top of this function, so that line has to stay ahead
  // of this one.
  walkway._as = root.GetComponent<engine::AudioSource>();
}

std::shared_ptr<engine::ObjectTemplate> SideWalkwayTemplate() {
  return engine::ObjectTemplate::Build([] {
    auto root = std::make_unique<SceneObject>("SideWalkway");
    FillSideWalkway(*root);
    return root;
  });
}

void FillEnemy(SceneObject& root, int32_t level) {
  AddTrigger(root, {1.2f, 2.0f, 1.0f}, {0.0f, 1.0f, 0.0f});
  root.AddComponent<engine::AudioSource>().SetClip(engine::AudioClip::Tone(180.0f, 0.12f, engine::Waveform::Saw));
  root.AddComponent<engine::Animator>(EnemyController());
  auto& enemy = root.AddComponent<Enemies::Enemy>();
  // The level is written twice, here and into the label's text further down, and nothing in this
  // function links the two. Code that changes one later has to change the other.
  enemy.Level = level;
  root.AddComponent<Enemies::EnemyAnimation>();
  // The visible parts hang under a child of their own, so moving or scaling the model leaves the
  // trigger, the level label and the popup on the root untouched.
  SceneObject& model = root.CreateChild("Model");
  AddPart(model, "Body", Look::Meshes::Capsule(), Toon(Look::Palette::Enemy), {0.0f, 1.0f, 0.0f}, {0.9f, 0.5f, 0.9f});
  AddPart(model, "Eye", Sphere(), Toon(Look::Palette::TextLight), {0.0f, 1.45f, -0.4f}, glm::vec3(0.25f));
  enemy.Model = &model.GetTransform();
  SceneObject& label = AddWorldCanvas(root, "LevelCanvas", {0.0f, 2.6f, 0.0f});
  AddLabel(label, "Level", fmt::format("LVL {}", level), {300, 100});
  enemy._levelCanvas = &label;
  AddIncomePopup(root, 3.2f);
}

std::shared_ptr<engine::ObjectTemplate> EnemyTemplate(int32_t level) {
  return engine::ObjectTemplate::Build([level] {
    // The number is padded to two digits: level 3 gives "Enemy_03" and level 12 gives "Enemy_12".
    auto root = std::make_unique<SceneObject>(fmt::format("Enemy_{:02}", level));
    FillEnemy(*root, level);
    return root;
  });
}

void FillCoinsPickup(SceneObject& root, int32_t amount) {
  AddTrigger(root, {1.0f, 1.4f, 1.0f}, {0.0f, 0.7f, 0.0f});
  root.AddComponent<engine::AudioSource>().SetClip(engine::AudioClip::Tone(1320.0f, 0.08f));
  auto& pickup = root.AddComponent<Collectables::CoinsPickup>();
  pickup.Amount = amount;
  SceneObject& coin = root.CreateChild("Model");
  coin.GetTransform().SetLocalPosition({0.0f, 0.8f, 0.0f});
  // The coin's thin axis is its local y, scaled to 0.12. Turning it 90 degrees about x points that
  // axis along z, so the coin stands upright with its face to the track instead of lying flat.
  coin.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  coin.GetTransform().SetLocalScale({0.8f, 0.12f, 0.8f});
  pickup._model = &coin.AddComponent<engine::MeshRenderer>(Look::Meshes::Coin(), Look::GoldCoin());
  root.AddComponent<AutoRotate>()._spinTime = 1.5f;
  pickup.IncomeUI = &AddIncomePopup(root, 1.8f);
}

std::shared_ptr<engine::ObjectTemplate> CoinsPickupTemplate(int32_t amount) {
  return engine::ObjectTemplate::Build([amount] {
    auto root = std::make_unique<SceneObject>("CoinsPickup");
    FillCoinsPickup(*root, amount);
    return root;
  });
}

void FillGiftBoxPickup(SceneObject& root, Collectables::GiftBoxType type) {
  // This number is what Look::GiftBox chooses the picture by, so renumbering the enum can change
  // how each type looks. Unlike the coin pickup, the box gets no income popup.
  const int kind = static_cast<int>(type);
  AddTrigger(root, {1.2f, 1.4f, 1.2f}, {0.0f, 0.7f, 0.0f});
  root.AddComponent<engine::AudioSource>().SetClip(engine::AudioClip::Chord({660.0f, 880.0f}, 0.15f));
  auto& pickup = root.AddComponent<Collectables::GiftBoxPickup>();
  pickup.GiftBoxType = type;
  SceneObject& box = root.CreateChild("Model");
  box.GetTransform().SetLocalPosition({0.0f, 0.5f, 0.0f});
  box.GetTransform().SetLocalScale(glm::vec3(0.9f));
  // Paper and ribbon in one picture, so that the whole box goes when it is picked up.
  pickup.Model = &box.AddComponent<engine::MeshRenderer>(Box(), Look::GiftBox(kind));
  root.AddComponent<AutoRotate>()._spinTime = 3.0f;
}

std::shared_ptr<engine::ObjectTemplate> GiftBoxPickupTemplate(Collectables::GiftBoxType type) {
  return engine::ObjectTemplate::Build([type] {
    auto root = std::make_unique<SceneObject>("GiftBoxPickup");
    FillGiftBoxPickup(*root, type);
    return root;
  });
}

}  // namespace Assets::Track
