/*
 * Loads and saves the cage flags and the last online time under two keys; the time is stored as
 * the payload gives it, with no clock read here.
 */
#include "1CodeBase/Data/MetaLayerData.h"

#include "1CodeBase/Data/SaveFields.h"
#include "engine/storage/SaveFile.h"

namespace _1CodeBase::Data {
namespace {
using SaveFields::ReadIfPresent;
constexpr const char* kFile = MetaLayerData::FILE;
}  // namespace

bool MetaLayerData::Load() {
  if (!engine::SaveFile::HasFile(kFile)) return false;
  const engine::SaveRecord r = engine::SaveFile::ReadRecord(kFile);
  // A copy of the current record, so an absent key keeps its field and a failed read changes
  // nothing.
  MetaLayerData read = *this;
  ReadIfPresent(r, "LastOnlineTime", kFile, read.LastOnlineTime);
  ReadIfPresent(r, "CagesUnlockStatuses", kFile, read.CagesUnlockStatuses);
  *this = std::move(read);
  return true;
}

void MetaLayerData::SavePayload(const std::any& payload) {
  const auto* given = std::any_cast<const MetaLayerData*>(&payload);
  if (!given) return;
  const MetaLayerData& d = **given;
  engine::SaveRecord r;
  r.Set("CagesUnlockStatuses", d.CagesUnlockStatuses).Set("LastOnlineTime", d.LastOnlineTime);
  engine::SaveFile::WriteRecord(r, kFile);
}

}  // namespace _1CodeBase::Data
