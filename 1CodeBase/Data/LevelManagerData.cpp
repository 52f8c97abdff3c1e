#include "1CodeBase/Data/LevelManagerData.h"

#include "1CodeBase/Data/SaveFields.h"
#include "engine/storage/SaveFile.h"

namespace _1CodeBase::Data {
namespace {

using SaveFields::ReadIfPresent;
constexpr const char* kFile = LevelManagerData::FILE;

void CheckStage(GameLogic::LevelLogic::LevelStages stage) {
  SaveFields::RequireInRange(static_cast<int32_t>(stage),
                             static_cast<int32_t>(GameLogic::LevelLogic::LevelStages::OneHandedSwords),
                             static_cast<int32_t>(GameLogic::LevelLogic::LevelStages::Bows), "CurrentStage", kFile);
}

void ReadFrom(const engine::SaveRecord& r, LevelManagerData& d) {
  ReadIfPresent(r, "RunsCompleted", kFile, d.RunsCompleted);
  ReadIfPresent(r, "CurrentStageRunsCompleted", kFile, d.CurrentStageRunsCompleted);
  ReadIfPresent(r, "LastCompletedLevelIndex", kFile, d.LastCompletedLevelIndex);
  ReadIfPresent(r, "CurrentLevelBossHealth", kFile, d.CurrentLevelBossHealth);
  ReadIfPresent(r, "CurrentBossPrefabIndex", kFile, d.CurrentBossPrefabIndex);
  ReadIfPresent(r, "CurrentLevelInitialBossHealth", kFile, d.CurrentLevelInitialBossHealth);
  ReadIfPresent(r, "DestroyedPartIds", kFile, d.DestroyedPartIds);
  ReadIfPresent(r, "CurrentStage", kFile, d.CurrentStage);
  CheckStage(d.CurrentStage);
  ReadIfPresent(r, "WasCurrentLevelTargetShown", kFile, d.WasCurrentLevelTargetShown);
}

engine::SaveRecord Encode(const LevelManagerData& d) {
  engine::SaveRecord r;
  r.Set("RunsCompleted", d.RunsCompleted)
      .Set("CurrentStageRunsCompleted", d.CurrentStageRunsCompleted)
      .Set("LastCompletedLevelIndex", d.LastCompletedLevelIndex)
      .Set("CurrentLevelBossHealth", d.CurrentLevelBossHealth)
      .Set("CurrentBossPrefabIndex", d.CurrentBossPrefabIndex)
      .Set("CurrentLevelInitialBossHealth", d.CurrentLevelInitialBossHealth)
      .Set("DestroyedPartIds", d.DestroyedPartIds)
      .Set("CurrentStage", d.CurrentStage)
      .Set("WasCurrentLevelTargetShown", d.WasCurrentLevelTargetShown);
  return r;
}

}  // namespace

bool LevelManagerData::Load() {
  if (!engine::SaveFile::HasFile(kFile)) return false;
  const engine::SaveRecord record = engine::SaveFile::ReadRecord(kFile);
  LevelManagerData read = *this;
  ReadFrom(record, read);
  *this = std::move(read);
  return true;
}

void LevelManagerData::SavePayload(const std::any& payload) {
  const auto* progress = std::any_cast<const LevelManagerData*>(&payload);
  if (!progress) return;
  const LevelManagerData& p = **progress;
  // Never write a stage that would make the file read as damaged.
  CheckStage(p.CurrentStage);
  RunsCompleted = p.RunsCompleted;
  CurrentStageRunsCompleted = p.CurrentStageRunsCompleted;
  LastCompletedLevelIndex = p.LastCompletedLevelIndex;
  CurrentLevelBossHealth = p.CurrentLevelBossHealth;
  CurrentBossPrefabIndex = p.CurrentBossPrefabIndex;
  CurrentLevelInitialBossHealth = p.CurrentLevelInitialBossHealth;
  CurrentStage = p.CurrentStage;
  WasCurrentLevelTargetShown = p.WasCurrentLevelTargetShown;
  engine::SaveFile::WriteRecord(Encode(*this), kFile);
}

}  // namespace _1CodeBase::Data
