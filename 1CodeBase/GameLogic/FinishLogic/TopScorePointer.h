/*
 * Declares the record marker and its row scale. It holds references to prisms and shields but does
 * not own the save service, which must outlive its use here.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace _1CodeBase::Services::SaveLoad {
class ISaveLoadService;
}

namespace _1CodeBase::GameLogic::FinishLogic {

class FinishPrism;
class FinishShield;

// Marks the best row ever broken through: prism rows 0.._maxPrismRow, then the shields.
class TopScorePointer : public engine::Component {
 public:
  static constexpr float MoveDuration = 0.3f;

  void Initialize(Services::SaveLoad::ISaveLoadService& saveLoadService,
                  const std::vector<engine::Ref<FinishPrism>>& allPrisms,
                  const std::vector<engine::Ref<FinishShield>>& allShields);
  void TryUpdatePosition(FinishPrism& prism);
  void TryUpdatePositionForShield(int shieldIndex);
  // Empty when the row has no prism or shield to point at.
  std::optional<glm::vec3> GetTargetPosition(int row) const;
  void MoveAndSave(float newZ);

  int CurrentRecordRow() const { return _currentRecordRow; }
  int MaxPrismRow() const { return _maxPrismRow; }

 private:
  // -1 stands for no record, so row 0 already counts as progress.
  int _currentRecordRow = -1;
  Services::SaveLoad::ISaveLoadService* _saveLoadService = nullptr;
  // Stays -1 without prisms, which makes the first shield row 0.
  int _maxPrismRow = -1;
  std::vector<engine::Ref<FinishPrism>> _prisms;
  std::vector<engine::Ref<FinishShield>> _shields;
};

}  // namespace _1CodeBase::GameLogic::FinishLogic
