#pragma once
// The track elements the generator draws from: the real elements, each with the length it takes
// on the track and, for the moving kinds, its swing.
#include "engine/core/ObjectTemplate.h"

#include <cstdint>
#include <memory>

namespace engine {
class SceneObject;
}

namespace Assets::Level {

std::shared_ptr<engine::ObjectTemplate> AnvilTemplate();
std::shared_ptr<engine::ObjectTemplate> EnemyTemplate(int32_t level, bool moving);
std::shared_ptr<engine::ObjectTemplate> GiftBoxTemplate(bool moving);
std::shared_ptr<engine::ObjectTemplate> CoinsTemplate();
// An obstacle standing at x across the track.
std::shared_ptr<engine::ObjectTemplate> ObstacleTemplate(float x);
std::shared_ptr<engine::ObjectTemplate> SliceablesHolderTemplate();

// The coin row of CoinsTemplate, laid under parent from z offset on.
void AddCoinRow(engine::SceneObject& parent, float z);

}  // namespace Assets::Level
