#pragma once
#include <cstdint>
#include <utility>

#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace _1CodeBase::Services::SaveLoad {
class ISaveLoadService;
}

namespace _1CodeBase::GameLogic::MergeTableLogic {

class MergeTable;
class TableMaterial;

// Merges every equal pair in the material places, for one charge per use.
class AutoMerge : public engine::Component {
 public:
  static constexpr int32_t kAdCharges = 50;
  // Far above what nine places allow; only a fault could reach it.
  static constexpr int32_t kMergeGuard = 100;

  AutoMerge() = default;
  AutoMerge(const AutoMerge& other) : engine::Component(other) {}

  engine::Ref<MergeTableLogic::MergeTable> MergeTable;
  engine::Event<AutoMerge, AutoMerge*> OnMergeCountChanged;

  void Construct(MergeTableLogic::MergeTable& mergeTable, Services::SaveLoad::ISaveLoadService& saveLoadService);
  int32_t AvailableMergeCount() const { return _availableMergeCount; }
  void SetAvailableMergeCount(int64_t value);
  void AutoMergeMaterials();
  void AddAdMergeCharges();
  bool CanMerge() const;
  // Dragged role first, target second; both null when no pair exists.
  std::pair<TableMaterial*, TableMaterial*> FindMergeablePair() const;
  void OnAutoMerged();
  bool IsMerging() const;

 private:
  engine::Routine MergeSequence();

  int32_t _availableMergeCount = 0;
  // A use runs from the press to the next frame; presses meanwhile start nothing.
  engine::RoutineHandle _use;
};

}  // namespace _1CodeBase::GameLogic::MergeTableLogic
