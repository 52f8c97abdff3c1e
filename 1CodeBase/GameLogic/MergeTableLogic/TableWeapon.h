#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace _1CodeBase::Infrastructure::Factories {
class IGameFactory;
}

namespace _1CodeBase::GameLogic::MergeTableLogic {

// The sword preview on the table: the slot levels pick one model of the stage's list.
class TableWeapon : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> _oneHandedSwordsHolder;
  engine::Ref<engine::SceneObject> _oneHandedAxesHolder;
  engine::Ref<engine::SceneObject> _twoHandedSwordsHolder;
  std::vector<engine::Ref<engine::SceneObject>> _oneHandedSwords;
  std::vector<engine::Ref<engine::SceneObject>> _oneHandedAxes;
  std::vector<engine::Ref<engine::SceneObject>> _twoHandedSwords;
  float animationDuration = 0.3f;
  float scaleMultiplier = 1.2f;

  int32_t BladeLevel() const { return _bladeLevel; }
  int32_t HolderLevel() const { return _holderLevel; }
  int32_t HandleLevel() const { return _handleLevel; }

  void SetGameFactory(Infrastructure::Factories::IGameFactory* gameFactory) { _gameFactory = gameFactory; }
  void UpdateSword(int32_t bladeIndex, int32_t holderIndex, int32_t handleIndex);
  void AnimateWeapon();
  // 0 for 0, else 2^(index - 1), saturated.
  static int32_t GetBlockPower(int32_t index);
  // The model shown, -1 before the first update.
  int32_t ShownModel() const { return _shownModel; }

 protected:
  void OnWake() override;

 private:
  int32_t _bladeLevel = 0;
  int32_t _holderLevel = 0;
  int32_t _handleLevel = 0;
  int32_t _shownModel = -1;
  glm::vec3 _originalScale{1.0f};
  Infrastructure::Factories::IGameFactory* _gameFactory = nullptr;
};

}  // namespace _1CodeBase::GameLogic::MergeTableLogic
