/*
 * Moves a marker to the furthest row broken and saves that row. Prisms and shields share one row
 * scale, with the shields numbered on from the highest prism row. Initialize must run first, since
 * it supplies the lists, the highest row and the stored record that later updates are compared
 * with.
 */
#include "1CodeBase/GameLogic/FinishLogic/TopScorePointer.h"

#include <algorithm>

#include "1CodeBase/GameLogic/FinishLogic/FinishElements.h"
#include "1CodeBase/Services/SaveLoad/ISaveLoadService.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

namespace _1CodeBase::GameLogic::FinishLogic {

// Copies both lists and reads each prism's Row, so rows must be assigned before this call.
void TopScorePointer::Initialize(Services::SaveLoad::ISaveLoadService& saveLoadService,
                                 const std::vector<engine::Ref<FinishPrism>>& allPrisms,
                                 const std::vector<engine::Ref<FinishShield>>& allShields) {
  _saveLoadService = &saveLoadService;
  _prisms = allPrisms;
  _shields = allShields;
  _maxPrismRow = -1;
  for (const auto& p : _prisms)
    if (p) _maxPrismRow = std::max(_maxPrismRow, static_cast<int>(p->Row));
  _currentRecordRow = saveLoadService.FinishRecordData().RecordRow;
  // A negative record means that no row has been reached, so the marker stays where it is.
  if (_currentRecordRow < 0) return;
  if (auto target = GetTargetPosition(_currentRecordRow))
    engine::Tween::MoveZ(GetTransform(), target->z, MoveDuration);
}

std::optional<glm::vec3> TopScorePointer::GetTargetPosition(int row) const {
  if (row <= _maxPrismRow) {
    for (const auto& p : _prisms)
      if (p && p->Row == row) return p->GetTransform().Position();
    return std::nullopt;
  }
  // With a highest prism row of 9, row 11 gives index 1, the second shield. The wide type keeps
  // the subtraction from overflowing when _maxPrismRow is -1.
  const int64_t index = static_cast<int64_t>(row) - _maxPrismRow - 1;
  if (index < 0 || index >= static_cast<int64_t>(_shields.size())) return std::nullopt;
  const auto& shield = _shields[static_cast<std::size_t>(index)];
  if (!shield) return std::nullopt;
  return shield->GetTransform().Position();
}

void TopScorePointer::TryUpdatePosition(FinishPrism& prism) {
  // Only a further row counts, so the other prisms of a row already recorded change nothing.
  if (prism.Row <= _currentRecordRow) return;
  _currentRecordRow = prism.Row;
  MoveAndSave(prism.GetTransform().Position().z);
}

void TopScorePointer::TryUpdatePositionForShield(int shieldIndex) {
  if (shieldIndex < 0) return;
  // The reverse of the mapping in GetTargetPosition: shield 1 behind prism row 9 becomes row 11.
  const int row = _maxPrismRow + 1 + shieldIndex;
  if (row <= _currentRecordRow || shieldIndex >= static_cast<int>(_shields.size())) return;
  const auto& shield = _shields[static_cast<std::size_t>(shieldIndex)];
  if (!shield) return;
  _currentRecordRow = row;
  MoveAndSave(shield->GetTransform().Position().z);
}

// Callers update _currentRecordRow first, because that value is what gets saved. Without a save
// service the marker still moves.
void TopScorePointer::MoveAndSave(float newZ) {
  engine::Tween::MoveZ(GetTransform(), newZ, MoveDuration);
  if (!_saveLoadService) return;
  auto& record = _saveLoadService->FinishRecordData();
  record.RecordRow = _currentRecordRow;
  _saveLoadService->SaveFinishRecordData(record);
}

}  // namespace _1CodeBase::GameLogic::FinishLogic
