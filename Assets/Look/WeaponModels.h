#pragma once
// The sword models of each weapon stage, in ascending strength: the crowd's pool and the merge
// table's preview take the same lists.
#include "1CodeBase/GameLogic/LevelLogic/LevelStages.h"
#include "engine/core/ObjectTemplate.h"

#include <memory>
#include <vector>

namespace Assets::Look {

using WeaponModelList = std::vector<std::shared_ptr<engine::ObjectTemplate>>;

inline constexpr int WeaponModelsPerStage = 10;

// Built once; the bow stage shows the one-handed swords.
const WeaponModelList& OneHandedSwordModels();
const WeaponModelList& OneHandedAxeModels();
const WeaponModelList& TwoHandedSwordModels();
const WeaponModelList& WeaponModels(_1CodeBase::GameLogic::LevelLogic::LevelStages stage);

}  // namespace Assets::Look
