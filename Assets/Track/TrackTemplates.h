#pragma once
// The elements that line the track besides gates and the finish: obstacles, sliceable zones,
// anvils and the side walkway, enemies, coin and gift-box pickups.
#include "1CodeBase/GameLogic/Collectables/GiftBoxType.h"
#include "engine/core/ObjectTemplate.h"

#include <cstdint>
#include <memory>

namespace engine {
class SceneObject;
}
namespace _1CodeBase::GameLogic::Enemies {
class IncomeUI;
}

namespace Assets::Track {

// Each element's parts and components, added to an object of the caller's (the level lays
// them out in its own groups).
void FillObstacle(engine::SceneObject& root);
void FillSliceableZone(engine::SceneObject& root, bool line = false);
void FillAnvil(engine::SceneObject& root, int32_t damage = 2);
void FillSideWalkway(engine::SceneObject& root);
void FillEnemy(engine::SceneObject& root, int32_t level = 1);
void FillCoinsPickup(engine::SceneObject& root, int32_t amount = 5);
void FillGiftBoxPickup(engine::SceneObject& root, _1CodeBase::GameLogic::Collectables::GiftBoxType type =
                                                      _1CodeBase::GameLogic::Collectables::GiftBoxType::Regular);

// The "+{0}" popup an element shows when it pays: hidden until then, it rises and fades, at height
// above the element.
_1CodeBase::GameLogic::Enemies::IncomeUI& AddIncomePopup(engine::SceneObject& element, float height);

std::shared_ptr<engine::ObjectTemplate> ObstacleTemplate();
std::shared_ptr<engine::ObjectTemplate> SliceableTemplate();
// A rectangle of sliceables (or a line) with its own trigger.
std::shared_ptr<engine::ObjectTemplate> SliceableZoneTemplate(bool line = false);
std::shared_ptr<engine::ObjectTemplate> AnvilTemplate(int32_t damage = 2);
std::shared_ptr<engine::ObjectTemplate> SideWalkwayTemplate();
std::shared_ptr<engine::ObjectTemplate> EnemyTemplate(int32_t level = 1);
std::shared_ptr<engine::ObjectTemplate> CoinsPickupTemplate(int32_t amount = 5);
std::shared_ptr<engine::ObjectTemplate> GiftBoxPickupTemplate(
    _1CodeBase::GameLogic::Collectables::GiftBoxType type = _1CodeBase::GameLogic::Collectables::GiftBoxType::Regular);

}  // namespace Assets::Track
