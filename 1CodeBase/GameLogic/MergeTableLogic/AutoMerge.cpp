/*
 * Spends one charge to merge equal pairs until none is left. AutoMergeMaterials starts
 * MergeSequence as a routine, which asks FindMergeablePair for a pair, hands it to the table,
 * waits for the merge to complete and searches again, since a merge can create a new pair. Changes
 * of the charge count go through SetAvailableMergeCount, which clamps the value and raises
 * OnMergeCountChanged.
 */
#include "1CodeBase/GameLogic/MergeTableLogic/AutoMerge.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "1CodeBase/GameLogic/MergeTableLogic/MergeTable.h"
#include "1CodeBase/GameLogic/MergeTableLogic/TableMaterial.h"
#include "1CodeBase/Services/SaveLoad/ISaveLoadService.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace _1CodeBase::GameLogic::MergeTableLogic {

void AutoMerge::Construct(MergeTableLogic::MergeTable& mergeTable, Services::SaveLoad::ISaveLoadService& saveLoadService) {
  MergeTable = &mergeTable;
  SetAvailableMergeCount(saveLoadService.MergeTableData().AvailableMergeCount);
}

void AutoMerge::SetAvailableMergeCount(int64_t value) {
  // Callers compute in 64 bits, so adding 50 near the 32-bit maximum stops at the maximum instead
  // of wrapping, and taking one from 0 stays at 0.
  _availableMergeCount = static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
  OnMergeCountChanged.Raise(this);
}

void AutoMerge::AddAdMergeCharges() { SetAvailableMergeCount(int64_t{_availableMergeCount} + kAdCharges); }

void AutoMerge::OnAutoMerged() { SetAvailableMergeCount(int64_t{_availableMergeCount} - 1); }

bool AutoMerge::CanMerge() const { return FindMergeablePair().first != nullptr; }

std::pair<TableMaterial*, TableMaterial*> AutoMerge::FindMergeablePair() const {
  auto* table = MergeTable.Get();
  if (!table) return {nullptr, nullptr};
  std::vector<TableMaterial*> materials;
  // Materials in sword slots, or in any state other than resting in a material place, are left
  // out.
  for (const auto& object : table->MaterialsOnTable)
    if (auto* o = object.Get())
      if (auto* m = o->GetComponent<TableMaterial>(); m && m->State() == SlotItemState::InMaterialSlot)
        materials.push_back(m);
  // The first level (in order of first appearance) with two members gives the pair.
  for (std::size_t i = 0; i < materials.size(); ++i) {
    bool seenBefore = false;
    for (std::size_t k = 0; k < i && !seenBefore; ++k) seenBefore = materials[k]->Level == materials[i]->Level;
    if (seenBefore) continue;
    // For levels 1, 2, 2, 1 the result is the two outer materials, because level 1 appears first.
    for (std::size_t j = i + 1; j < materials.size(); ++j)
      if (materials[j]->Level == materials[i]->Level) return {materials[i], materials[j]};
  }
  return {nullptr, nullptr};
}

bool AutoMerge::IsMerging() const { return engine::Engine::Current().Routines().IsRunning(_use); }

void AutoMerge::AutoMergeMaterials() {
  if (IsMerging()) return;
  _use = StartRoutine(MergeSequence());
}

engine::Routine AutoMerge::MergeSequence() {
  co_await engine::WaitForFrame{};
  bool merged = false;
  int32_t merges = 0;
  while (auto* table = MergeTable.Get()) {
    auto [dragged, target] = FindMergeablePair();
    if (!dragged) break;
    merged = true;
    bool completed = false;
    // Subscribed before the merge starts, so a completion raised inside the call is not missed.
    engine::Subscription done = table->OnMaterialMerged.Subscribe([&completed] { completed = true; });
    table->MergeMaterials(dragged, target, true);
    // A merge without its bump completes within the call: waiting here only when it did not
    // keeps every merge of a use in the frame after the press.
    if (!completed) co_await engine::WaitUntil{[&completed] { return completed; }};
    done.Reset();
    const int32_t before = merges++;
    // The count before the increment is compared, so the 101st merge of a use is the last.
    if (before >= kMergeGuard) {
      engine::Log::Warning("AutoMerge: Over {} merges in one use. Stopping to prevent an infinite loop.", kMergeGuard);
      break;
    }
  }
  // One charge pays for the whole use, however many merges it made; a use that found no pair costs
  // nothing.
  if (merged) OnAutoMerged();
}

}  // namespace _1CodeBase::GameLogic::MergeTableLogic
