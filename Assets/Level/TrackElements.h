#pragma once
// The track elements the generator draws from, as far as the level needs them: a model, a
// collider and the length they take on the track. The elements' own behaviour is added to these
// templates by the crowd-and-elements work.
#include "engine/core/ObjectTemplate.h"

#include <memory>

namespace Assets::Level {

std::shared_ptr<engine::ObjectTemplate> AnvilTemplate();
std::shared_ptr<engine::ObjectTemplate> EnemyTemplate(bool moving);
std::shared_ptr<engine::ObjectTemplate> GiftBoxTemplate(bool moving);
std::shared_ptr<engine::ObjectTemplate> CoinsTemplate();
std::shared_ptr<engine::ObjectTemplate> ObstacleTemplate();
std::shared_ptr<engine::ObjectTemplate> SliceablesHolderTemplate();

}  // namespace Assets::Level
