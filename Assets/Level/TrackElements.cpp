/*
 * Builds track elements as detached object trees and wraps them in templates. Most go through
 * Root, which names the tree and records its length, then a Fill function from Track that adds the
 * content, then Done, which hands the tree to the template; moving kinds get their sweep just
 * before Done. Nothing is cached here, so a second call builds a second template.
 */
#include "Assets/Level/TrackElements.h"

#include "1CodeBase/GameLogic/Gates/MovingMapElement.h"
#include "1CodeBase/GameLogic/LevelLogic/ProceduralZPosAdjustment.h"
#include "Assets/Level/LevelTemplates.h"
#include "Assets/Track/TrackTemplates.h"
#include "engine/core/SceneObject.h"

#include <fmt/format.h>

namespace Assets::Level {
namespace {

using _1CodeBase::GameLogic::LevelLogic::ProceduralZPosAdjustment;
using _1CodeBase::GameLogic::Gates::MovingMapElement;

// Moving pickups and enemies sweep the whole track, less their own half width.
void SweepTrack(engine::SceneObject& root) {
  // With a track 20 wide the limits come to -8.5 and 8.5; they follow PlatformWidth if it changes.
  auto& moving = root.AddComponent<MovingMapElement>();
  moving._leftXLimit = -PlatformWidth * 0.5f + 1.5f;
  moving._rightXLimit = PlatformWidth * 0.5f - 1.5f;
}

constexpr int kRowCoins = 5;
constexpr float kRowSpacing = 1.5f;

std::unique_ptr<engine::SceneObject> Root(const std::string& name, float length) {
  auto root = std::make_unique<engine::SceneObject>(name);
  // A length of zero leaves the component off altogether, as the anvil does.
  if (length > 0.0f) root->AddComponent<ProceduralZPosAdjustment>().LastZPos = length;
  return root;
}

// Takes the tree over, so it comes last: the caller's pointer is empty afterwards.
std::shared_ptr<engine::ObjectTemplate> Done(std::unique_ptr<engine::SceneObject> root) {
  return std::make_shared<engine::ObjectTemplate>(std::move(root));
}

}  // namespace

std::shared_ptr<engine::ObjectTemplate> AnvilTemplate() {
  auto root = Root("Anvil", 0.0f);
  Track::FillAnvil(*root);
  return Done(std::move(root));
}

std::shared_ptr<engine::ObjectTemplate> EnemyTemplate(int32_t level, bool moving) {
  // Level 3 is named "Enemy_03", or "MovingEnemy_03" when it moves.
  auto root = Root(fmt::format("{}Enemy_{:02}", moving ? "Moving" : "", level), 1.0f);
  Track::FillEnemy(*root, level);
  if (moving) SweepTrack(*root);
  return Done(std::move(root));
}

std::shared_ptr<engine::ObjectTemplate> GiftBoxTemplate(bool moving) {
  auto root = Root(moving ? "MovingGiftBoxPickup" : "GiftBoxPickup", 1.0f);
  Track::FillGiftBoxPickup(*root);
  if (moving) SweepTrack(*root);
  return Done(std::move(root));
}

void AddCoinRow(engine::SceneObject& parent, float z) {
  for (int i = 0; i < kRowCoins; ++i) {
    auto& coin = parent.CreateChild(fmt::format("CoinsPickup{}", i));
    coin.GetTransform().SetLocalPosition({0.0f, 0.0f, z + kRowSpacing * static_cast<float>(i)});
    Track::FillCoinsPickup(coin);
  }
}

std::shared_ptr<engine::ObjectTemplate> CoinsTemplate() {
  // Five coins have four gaps, 1.5 * 4 = 6, which is the z of the last coin AddCoinRow places.
  auto root = Root("Coins", kRowSpacing * (kRowCoins - 1));
  AddCoinRow(*root, 0.0f);
  return Done(std::move(root));
}

std::shared_ptr<engine::ObjectTemplate> ObstacleTemplate(float x) {
  auto root = Root("Obstacle", 1.0f);
  // The generator keeps the template's x: each variant leaves the crowd a way past it.
  root->GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
  Track::FillObstacle(*root);
  return Done(std::move(root));
}

std::shared_ptr<engine::ObjectTemplate> SliceablesHolderTemplate() {
  // Its length follows the rows it lays out.
  auto root = std::make_unique<engine::SceneObject>("SliceableZone");
  Track::FillSliceableZone(*root);
  return Done(std::move(root));
}

}  // namespace Assets::Level
