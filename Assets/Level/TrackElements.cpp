#include "Assets/Level/TrackElements.h"

#include "1CodeBase/GameLogic/Gates/MovingMapElement.h"
#include "1CodeBase/GameLogic/LevelLogic/ProceduralZPosAdjustment.h"
#include "1CodeBase/GameLogic/MapElements/SliceablesHolder.h"
#include "Assets/Look/Models.h"
#include "Assets/Look/TrackLook.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace Assets::Level {
namespace {

using _1CodeBase::GameLogic::LevelLogic::ProceduralZPosAdjustment;
namespace Look = Assets::Look;

std::unique_ptr<engine::SceneObject> Root(const char* name, float length) {
  auto root = std::make_unique<engine::SceneObject>(name);
  if (length > 0.0f) root->AddComponent<ProceduralZPosAdjustment>().LastZPos = length;
  return root;
}

std::shared_ptr<engine::ObjectTemplate> Done(std::unique_ptr<engine::SceneObject> root) {
  return std::make_shared<engine::ObjectTemplate>(std::move(root));
}

}  // namespace

std::shared_ptr<engine::ObjectTemplate> AnvilTemplate() {
  auto root = Root("Anvil", 0.0f);
  root->AddComponent<engine::BoxCollider>(glm::vec3(1.6f, 1.0f, 1.0f), glm::vec3(0.0f, 0.5f, 0.0f));
  // Two colliders without a rigid body never meet: the anvil carries a kinematic one.
  root->AddComponent<engine::Rigidbody>().SetIsKinematic(true);
  Look::AddPart(*root, "Base", Look::Meshes::Box(), Look::Toon(Look::TrackPalette::Obstacle), {0.0f, 0.25f, 0.0f},
                {1.0f, 0.5f, 0.7f});
  Look::AddPart(*root, "Face", Look::Meshes::Box(), Look::Toon(Look::Palette::Steel), {0.0f, 0.75f, 0.0f},
                {1.6f, 0.5f, 0.9f});
  return Done(std::move(root));
}

std::shared_ptr<engine::ObjectTemplate> EnemyTemplate(bool moving) {
  auto root = Root(moving ? "MovingEnemy" : "Enemy", 1.0f);
  root->AddComponent<engine::BoxCollider>(glm::vec3(1.2f, 2.0f, 1.2f), glm::vec3(0.0f, 1.0f, 0.0f)).SetIsTrigger(true);
  Look::AddPart(*root, "Body", Look::Meshes::Capsule(), Look::Toon(Look::Palette::Enemy), {0.0f, 1.0f, 0.0f},
                {1.0f, 0.5f, 1.0f});
  if (moving) root->AddComponent<_1CodeBase::GameLogic::Gates::MovingMapElement>();
  return Done(std::move(root));
}

std::shared_ptr<engine::ObjectTemplate> GiftBoxTemplate(bool moving) {
  auto root = Root(moving ? "MovingGiftBox" : "GiftBox", 1.0f);
  root->AddComponent<engine::BoxCollider>(glm::vec3(1.2f), glm::vec3(0.0f, 0.6f, 0.0f)).SetIsTrigger(true);
  Look::AddPart(*root, "Box", Look::Meshes::Box(), Look::Toon(Look::Palette::ButtonAlt), {0.0f, 0.6f, 0.0f},
                glm::vec3(1.0f));
  Look::AddPart(*root, "Ribbon", Look::Meshes::Box(), Look::Toon(Look::Palette::Gold), {0.0f, 0.6f, 0.0f},
                {1.05f, 1.05f, 0.2f});
  if (moving) root->AddComponent<_1CodeBase::GameLogic::Gates::MovingMapElement>();
  return Done(std::move(root));
}

std::shared_ptr<engine::ObjectTemplate> CoinsTemplate() {
  constexpr int kCoins = 5;
  constexpr float kSpacing = 1.5f;
  auto root = Root("Coins", kSpacing * (kCoins - 1));
  for (int i = 0; i < kCoins; ++i) {
    auto& coin = Look::AddPart(*root, "Coin" + std::to_string(i), Look::Meshes::Cylinder(),
                               Look::Toon(Look::Palette::Coin), {0.0f, 0.6f, kSpacing * static_cast<float>(i)},
                               {0.7f, 0.12f, 0.7f}, {90.0f, 0.0f, 0.0f});
    coin.AddComponent<engine::SphereCollider>().SetIsTrigger(true);
  }
  return Done(std::move(root));
}

std::shared_ptr<engine::ObjectTemplate> ObstacleTemplate() {
  auto root = Root("Obstacle", 1.0f);
  root->GetTransform().SetLocalPosition({-2.5f, 0.0f, 0.0f});
  root->AddComponent<engine::BoxCollider>(glm::vec3(5.0f, 1.5f, 1.0f), glm::vec3(0.0f, 0.75f, 0.0f)).SetIsTrigger(true);
  Look::AddPart(*root, "Wall", Look::Meshes::Box(), Look::Toon(Look::TrackPalette::Obstacle), {0.0f, 0.75f, 0.0f},
                {5.0f, 1.5f, 1.0f});
  return Done(std::move(root));
}

std::shared_ptr<engine::ObjectTemplate> SliceablesHolderTemplate() {
  // A zone of up to three rows (3.5 each) that the sliceables fill.
  auto root = Root("SliceablesHolder", 10.5f);
  root->AddComponent<_1CodeBase::GameLogic::MapElements::SliceablesHolder>();
  root->AddComponent<engine::BoxCollider>(glm::vec3(12.0f, 2.0f, 10.5f), glm::vec3(0.0f, 1.0f, 4.2f)).SetIsTrigger(true);
  return Done(std::move(root));
}

}  // namespace Assets::Level
