/*
 * Shows the weapon model that matches the three sword slot levels and the current stage, then
 * plays a short pulse. The stage picks one of three model lists with its holder object, and the
 * levels become powers of two whose sum picks the model in that list. OnWake must have run first,
 * because the pulse starts from and returns to the scale stored there.
 */
#include "1CodeBase/GameLogic/MergeTableLogic/TableWeapon.h"

#include <algorithm>
#include <limits>

#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/Infrastructure/Factories/IGameFactory.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

namespace _1CodeBase::GameLogic::MergeTableLogic {

using LevelLogic::LevelStages;

void TableWeapon::OnWake() { _originalScale = GetTransform().LocalScale(); }

// Doubles with each level: 1 gives 1, 2 gives 2, 3 gives 4, and 31 gives 1073741824. An empty
// slot, level 0, adds nothing, and levels above 31 saturate instead of overflowing.
int32_t TableWeapon::GetBlockPower(int32_t index) {
  if (index <= 0) return 0;
  if (index > 31) return std::numeric_limits<int32_t>::max();
  const uint64_t power = uint64_t{1} << (index - 1);
  return static_cast<int32_t>(std::min<uint64_t>(power, std::numeric_limits<int32_t>::max()));
}

void TableWeapon::UpdateSword(int32_t bladeIndex, int32_t holderIndex, int32_t handleIndex) {
  _bladeLevel = bladeIndex;
  _holderLevel = holderIndex;
  _handleLevel = handleIndex;
  LevelStages stage = LevelStages::OneHandedSwords;
  if (_gameFactory)
    if (auto* levelManager = _gameFactory->LevelManager()) stage = levelManager->CurrentStage();
  const std::vector<engine::Ref<engine::SceneObject>>* models = &_oneHandedSwords;
  engine::SceneObject* holder = _oneHandedSwordsHolder.Get();
  if (stage == LevelStages::TwoHandedSwords) {
    models = &_twoHandedSwords;
    holder = _twoHandedSwordsHolder.Get();
  } else if (stage == LevelStages::OneHandedAxes) {
    models = &_oneHandedAxes;
    holder = _oneHandedAxesHolder.Get();
  }
  // The stage may differ from the last call, so the three holders are hidden first. Models of the
  // other lists need no reset, as their holder is off.
  for (auto* h : {_oneHandedSwordsHolder.Get(), _oneHandedAxesHolder.Get(), _twoHandedSwordsHolder.Get()})
    if (h) h->SetActive(false);
  if (holder) holder->SetActive(true);
  for (auto& model : *models)
    if (model) model->SetActive(false);
  // Levels 3, 2 and 1 give 4 + 2 + 1 = 7; a list of five models then shows index 4, its last. The
  // sum is 64-bit because saturated powers would overflow 32 bits.
  const int64_t sum = int64_t{GetBlockPower(bladeIndex)} + GetBlockPower(holderIndex) + GetBlockPower(handleIndex);
  const int64_t last = static_cast<int64_t>(models->size()) - 1;
  // For an empty list last is -1 and the outer max lifts the index to 0, which is why the list is
  // checked before it is indexed.
  _shownModel = static_cast<int32_t>(std::max<int64_t>(std::min(sum, last), 0));
  if (!models->empty())
    if (auto* model = (*models)[static_cast<std::size_t>(_shownModel)].Get()) model->SetActive(true);
  AnimateWeapon();
}

void TableWeapon::AnimateWeapon() {
  // A pulse still running would make the next one grow from its enlarged scale.
  engine::Tween::Kill(GetTransform());
  GetTransform().SetLocalScale(_originalScale);
  // Two yoyo loops grow the weapon and shrink it again; the completion callback sets the exact
  // scale, so rounding cannot build up over repeated pulses.
  engine::Tween::Scale(GetTransform(), _originalScale * scaleMultiplier, animationDuration)
      .SetEase(engine::Ease::InOutQuad)
      .SetLoops(2, engine::LoopType::Yoyo)
      .OnComplete([this] { GetTransform().SetLocalScale(_originalScale); });
}

}  // namespace _1CodeBase::GameLogic::MergeTableLogic
