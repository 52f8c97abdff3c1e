/*
 * Checks that starting a game registers its named physics layers and sets which pairs of them
 * ignore each other.
 */
#include "Assets/Infrastructure/PhysicsLayers.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "harness/GameHarness.h"

#include <gtest/gtest.h>

namespace {

using forgerun::testing::GameHarness;

TEST(PhysicsLayers, TheGameDeclaresItsLayersAndMatrixAtBoot) {
  // Clears the physics settings first, so whatever is found below was declared by the harness
  // starting the game and not left by an earlier test.
  engine::Physics::ResetSettings();
  GameHarness game;
  EXPECT_EQ(engine::Layers::NameToLayer("Crowd"), Assets::PhysicsLayers::Crowd);
  EXPECT_EQ(engine::Layers::NameToLayer("DestroyedBossPart"), Assets::PhysicsLayers::DestroyedBossPart);
  EXPECT_EQ(engine::Layers::NameToLayer("Default"), 0);
  // True means the pair does not collide. Crowd members pass through one another and through
  // destroyed boss parts, while both still hit the Default layer.
  EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(Assets::PhysicsLayers::Crowd, Assets::PhysicsLayers::Crowd));
  EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(Assets::PhysicsLayers::Crowd, engine::Layers::kDefault));
  EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(Assets::PhysicsLayers::DestroyedBossPart,
                                                        engine::Layers::kDefault));
  EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(Assets::PhysicsLayers::DestroyedBossPart,
                                                       Assets::PhysicsLayers::Crowd));
}

}  // namespace
