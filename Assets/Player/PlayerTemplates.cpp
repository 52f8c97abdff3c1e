/*
 * Builds two object trees in code, a single sword and the player with its crowd, and wraps them as
 * templates. The player's tree is filed in the asset catalogue, while the sword's template is
 * handed to the player's weapons component as the prefab for its crowd. Both builders make the
 * child objects first and then point the components' fields at them, so those fields refer to
 * parts of the same tree. The heights depend on each other: the sword's parts hang below its
 * origin by the pivot height, and the player's lift raises the holder by that same amount, so
 * changing one side alone sinks or floats the crowd.
 */
#include "Assets/Player/PlayerTemplates.h"

#include "1CodeBase/GameLogic/EnchantmentBooksLogic/EnchantmentBooks.h"
#include "1CodeBase/GameLogic/FinishLogic/Boss.h"
#include "1CodeBase/GameLogic/PlayerLogic/FinishCrosshair.h"
#include "1CodeBase/GameLogic/PlayerLogic/Player.h"
#include "1CodeBase/GameLogic/PlayerLogic/PlayerMovement.h"
#include "1CodeBase/GameLogic/PlayerLogic/PlayerWeapons.h"
#include "1CodeBase/GameLogic/PlayerLogic/WeaponPool.h"
#include "1CodeBase/GameLogic/SwordLogic/Weapon.h"
#include "1CodeBase/Infrastructure/AssetManagement/AssetAddress.h"
#include "Assets/Assets.h"
#include "Assets/Finish/FinishEffects.h"
#include "Assets/Look/Models.h"
#include "Assets/Look/Palette.h"
#include "Assets/Look/WeaponModels.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"

namespace Assets::Player {
namespace {

using namespace _1CodeBase::GameLogic;
using engine::SceneObject;

// The depth below the player object at which the track lies; the swords' holder and the tracker
// are both placed by it.
constexpr float kStandHeight = PlayerStandHeight;
// The crowd's first row runs this far behind the player object.
constexpr float kFrontRowZ = -6.5f;

// Names and colours run in parallel, and in the order of the slots table in BuildSword: index 1 is
// the ice effect in all three. A new effect needs an entry in each, and the loop's count raised.
const char* const kEffectNames[] = {"FireEffect", "IceEffect", "ElectricEffect", "WaterEffect", "WindEffect", "MagicEffect"};
const glm::vec4 kEffectColors[] = {
    {1.0f, 0.42f, 0.12f, 0.7f}, {0.55f, 0.9f, 1.0f, 0.7f}, {1.0f, 0.95f, 0.3f, 0.7f},
    {0.2f, 0.5f, 1.0f, 0.7f},   {0.75f, 1.0f, 0.8f, 0.6f}, {0.8f, 0.35f, 1.0f, 0.7f},
};

// Builds one sword of the crowd: a trigger and its stats on the root, an empty holder for the
// model, and six aura objects that start switched off.
std::unique_ptr<SceneObject> BuildSword() {
  auto root = std::make_unique<SceneObject>("Sword");
  root->SetLayer(engine::Layers::NameToLayer("Crowd"));
  auto& body = root->AddComponent<engine::Rigidbody>();
  // Kinematic and without gravity, so physics neither drops nor pushes a sword standing in the
  // crowd; code moves it.
  body.SetIsKinematic(true);
  body.SetUseGravity(false);
  // The origin stands above the blade's foot (SwordPivotHeight); what is drawn and touched hangs below it.
  auto& trigger = root->AddComponent<engine::BoxCollider>(glm::vec3(0.5f, 1.2f, 0.5f),
                                                          glm::vec3(0.0f, 0.5f - SwordPivotHeight, 0.0f));
  // The box is 1.2 high and centred 0.4 below the origin (0.5 - 0.9), so it runs from 1.0 below to
  // 0.2 above. The foot is at 0.9 below, which lets the box reach 0.1 under it.
  trigger.SetIsTrigger(true);
  root->AddComponent<engine::AudioSource>();
  auto& weapon = root->AddComponent<SwordLogic::Weapon>();
  weapon._damagePerBlade = SwordStats::DamagePerBlade;
  weapon._damagePerHolder = SwordStats::DamagePerHolder;
  weapon._healthPerHandle = SwordStats::HealthPerHandle;
  weapon._healthPerHolder = SwordStats::HealthPerHolder;
  weapon._bossHitEffect = Assets::Finish::BossHitEffect();
  weapon._brokenSound = engine::AudioClip::Noise(0.18f);
  weapon._pickupSound = engine::AudioClip::Tone(880.0f, 0.08f);

  // Tilted towards the runner so the crowd reads as a fan of blades.
  SceneObject& holder = root->CreateChild("WeaponsHolder");
  // Lowering the holder to the foot also makes the tilt turn about the foot, so the blades lean
  // while their feet stay in place.
  holder.GetTransform().SetLocalPosition({0.0f, -SwordPivotHeight, 0.0f});
  holder.GetTransform().SetLocalEulerAngles({-15.0f, 0.0f, 0.0f});
  weapon.WeaponsHolder = &holder.GetTransform();

  SceneObject& effectsObject = root->CreateChild("ElementEffects");
  effectsObject.GetTransform().SetLocalPosition({0.0f, -SwordPivotHeight, 0.0f});
  auto& effects = effectsObject.AddComponent<SwordLogic::ElementEffects>();
  // Addresses of the named fields, so the loop can fill them by index. The same objects also go
  // into the effects list in the same order, and the two must agree.
  engine::Ref<SceneObject>* slots[] = {&effects.FireEffect,  &effects.IceEffect,  &effects.ElectricEffect,
                                       &effects.WaterEffect, &effects.WindEffect, &effects.MagicEffect};
  for (int i = 0; i < 6; ++i) {
    SceneObject& e = effectsObject.CreateChild(kEffectNames[i]);
    e.SetActive(false);
    e.AddComponent<SwordLogic::ElementEffectAnim>();
    Look::AddPart(e, "Aura", Look::Meshes::Capsule(), Look::Plain(kEffectColors[i]), {0.0f, 0.55f, 0.0f},
                  {0.3f, 0.45f, 0.12f});
    *slots[i] = &e;
    effects._effects.emplace_back(&e);
  }
  weapon.ElementEffects = &effects;
  return root;
}

// Assembles the player from the inside out: first the transforms for the crowd, the camera and the
// aim, then the components that point at them, and last the Player component that ties those
// together.
std::unique_ptr<SceneObject> BuildPlayer() {
  auto root = std::make_unique<SceneObject>("Player");
  root->AddComponent<engine::AudioSource>();
  // The holder bobs down to 3.25 below the player, which stands that much above the track; it
  // hangs from a lift of the swords' pivot height, so their feet, not their origins, touch the track.
  SceneObject& lift = root->CreateChild("SwordsLift");
  // Worked through: the lift is at +0.9 and the holder 3.1 below it, so at -2.2 from the player. A
  // sword's foot is 0.9 under its origin, which gives -3.1, the track when the player stands 3.1
  // above it.
  lift.GetTransform().SetLocalPosition({0.0f, SwordPivotHeight, 0.0f});
  SceneObject& holder = lift.CreateChild("SwordsHolder");
  holder.GetTransform().SetLocalPosition({0.0f, -kStandHeight, 0.0f});
  // The run camera follows the tracker: it stands at the crowd's first row, on the track, so the
  // crowd is in view; at a finish it moves up to the player object.
  SceneObject& tracker = root->CreateChild("SwordsTracker");
  // Hangs from the root and not from the lift, so it needs no correction for the pivot height and
  // lies right on the track.
  tracker.GetTransform().SetLocalPosition({0.0f, -kStandHeight, kFrontRowZ});
  // The ring is a flat cylinder turned 90 degrees about x, so its round face looks along z instead
  // of up.
  SceneObject& crosshair = root->CreateChild("Crosshair");
  Look::AddPart(crosshair, "Ring", Look::Meshes::Cylinder(), Look::Plain({1.0f, 0.25f, 0.25f, 0.8f}), {},
                {1.2f, 0.05f, 1.2f}, {90.0f, 0.0f, 0.0f});
  Look::AddPart(crosshair, "Dot", Look::Meshes::Sphere(), Look::Plain({1.0f, 1.0f, 1.0f, 0.9f}), {}, glm::vec3(0.25f));

  // Added before the weapons component, which takes its address.
  auto& pool = root->AddComponent<PlayerLogic::WeaponPool>();
  pool._poolSize = 50;
  pool._oneHandedSwordPrefabs = Look::OneHandedSwordModels();
  pool._oneHandedAxesPrefabs = Look::OneHandedAxeModels();
  pool._twoHandedSwordPrefabs = Look::TwoHandedSwordModels();

  auto& weapons = root->AddComponent<PlayerLogic::PlayerWeapons>();
  weapons._weaponPool = &pool;
  weapons._weaponPrefab = SwordTemplate();
  weapons._weaponsHolder = &holder.GetTransform();
  weapons._weaponsPerRow = 7;

  auto& movement = root->AddComponent<PlayerLogic::PlayerMovement>();
  // The same holder the weapons component was given, so steering the holder carries the swords
  // placed under it.
  movement._swordsHolder = &holder.GetTransform();
  movement._swordsTracker = &tracker.GetTransform();
  movement._speed = 15.0f;
  movement._sensitivity = 0.06f;
  movement._xLimit = 6.0f;

  auto& aim = root->AddComponent<PlayerLogic::FinishCrosshair>();
  aim._crosshair = &crosshair;
  aim._fixedDistanceFromCamera = 40.0f;

  auto& books = root->AddComponent<EnchantmentBooksLogic::EnchantmentBooks>();
  auto& player = root->AddComponent<PlayerLogic::Player>();
  player.PlayerWeapons = &weapons;
  player.PlayerMovement = &movement;
  player.EnchantmentBooks = &books;
  player._deathSound = engine::AudioClip::Tone(220.0f, 0.4f, engine::Waveform::Triangle);
  return root;
}

}  // namespace

std::shared_ptr<engine::ObjectTemplate> SwordTemplate() { return engine::ObjectTemplate::Build(BuildSword); }

std::shared_ptr<engine::ObjectTemplate> PlayerTemplate() { return engine::ObjectTemplate::Build(BuildPlayer); }

// The lambda puts off building the tree until the catalogue runs it; registering costs no more
// than storing the key.
void RegisterPlayerTemplates() {
  engine::AssetCatalogue::Instance().Register<engine::ObjectTemplate>(
      _1CodeBase::Infrastructure::AssetManagement::AssetAddress::PlayerPath, [] { return PlayerTemplate(); });
}

}  // namespace Assets::Player
