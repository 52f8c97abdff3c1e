/*
 * Persists level progress through two helpers, one decoding a file record into the struct and one
 * encoding the struct back, which use the same nine keys. The stage is range-checked in both
 * directions. Saving first merges the payload into this record and then encodes this record, so
 * the destroyed part ids that reach the file are the ones held here, not the payload's.
 */
#include "1CodeBase/Data/LevelManagerData.h"

#include "1CodeBase/Data/SaveFields.h"
#include "engine/storage/SaveFile.h"

namespace _1CodeBase::Data {
namespace {

using SaveFields::ReadIfPresent;
constexpr const char* kFile = LevelManagerData::FILE;

using Stage = GameLogic::LevelLogic::LevelStages;

// Stages are compared as integers with both ends included, so whatever lies between them passes. A
// failure logs a warning that ends with the given words.
bool KnownStage(Stage stage, std::string_view instead) {
  return SaveFields::InRange(stage, Stage::OneHandedSwords, Stage::Bows, "CurrentStage", kFile, instead);
}

void ReadFrom(const engine::SaveRecord& r, LevelManagerData& d) {
  ReadIfPresent(r, "RunsCompleted", kFile, d.RunsCompleted);
  ReadIfPresent(r, "CurrentStageRunsCompleted", kFile, d.CurrentStageRunsCompleted);
  ReadIfPresent(r, "LastCompletedLevelIndex", kFile, d.LastCompletedLevelIndex);
  ReadIfPresent(r, "CurrentLevelBossHealth", kFile, d.CurrentLevelBossHealth);
  ReadIfPresent(r, "CurrentBossPrefabIndex", kFile, d.CurrentBossPrefabIndex);
  ReadIfPresent(r, "CurrentLevelInitialBossHealth", kFile, d.CurrentLevelInitialBossHealth);
  ReadIfPresent(r, "DestroyedPartIds", kFile, d.DestroyedPartIds);
  // The range is checked only when the file has the key; otherwise the stage in memory stays and
  // no warning is logged. A stored stage past Bows becomes OneHandedSwords.
  if (r.Find("CurrentStage")) {
    ReadIfPresent(r, "CurrentStage", kFile, d.CurrentStage);
    if (!KnownStage(d.CurrentStage, "the first stage is used")) d.CurrentStage = Stage::OneHandedSwords;
  }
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
      .Set("DestroyedPartIds", d.DestroyedPartIds);
  // A stage no file can hold is left out; the next load keeps the stage it has.
  if (KnownStage(d.CurrentStage, "not saved")) r.Set("CurrentStage", d.CurrentStage);
  r.Set("WasCurrentLevelTargetShown", d.WasCurrentLevelTargetShown);
  return r;
}

}  // namespace

bool LevelManagerData::Load() {
  if (!engine::SaveFile::HasFile(kFile)) return false;
  const engine::SaveRecord record = engine::SaveFile::ReadRecord(kFile);
  // A read that throws does so before the assignment below, so half-read progress never reaches
  // this record.
  LevelManagerData read = *this;
  ReadFrom(record, read);
  *this = std::move(read);
  return true;
}

void LevelManagerData::SavePayload(const std::any& payload) {
  const auto* progress = std::any_cast<const LevelManagerData*>(&payload);
  if (!progress) return;
  const LevelManagerData& p = **progress;
  RunsCompleted = p.RunsCompleted;
  CurrentStageRunsCompleted = p.CurrentStageRunsCompleted;
  LastCompletedLevelIndex = p.LastCompletedLevelIndex;
  CurrentLevelBossHealth = p.CurrentLevelBossHealth;
  CurrentBossPrefabIndex = p.CurrentBossPrefabIndex;
  CurrentLevelInitialBossHealth = p.CurrentLevelInitialBossHealth;
  CurrentStage = p.CurrentStage;
  WasCurrentLevelTargetShown = p.WasCurrentLevelTargetShown;
  // The fields above are already updated at this point, so if the write throws, memory holds the
  // new progress and the file the previous one.
  engine::SaveFile::WriteRecord(Encode(*this), kFile);
}

}  // namespace _1CodeBase::Data
