/*
 * Loads and saves the single record row. No comparison is made here: a lower row overwrites a
 * higher one.
 */
#include "1CodeBase/Data/FinishRecordData.h"

#include <string>

#include "1CodeBase/Data/SaveFields.h"
#include "1CodeBase/Services/Log/Log.h"
#include "engine/storage/SaveFile.h"

namespace _1CodeBase::Data {
namespace {
constexpr const char* kFile = FinishRecordData::FILE;
}  // namespace

bool FinishRecordData::Load() {
  if (!engine::SaveFile::HasFile(kFile)) return false;
  const engine::SaveRecord record = engine::SaveFile::ReadRecord(kFile);
  // Works on a copy; with no RecordRow key the row stays as it was, -1 on a fresh record.
  FinishRecordData read = *this;
  SaveFields::ReadIfPresent(record, "RecordRow", kFile, read.RecordRow);
  *this = std::move(read);
  return true;
}

void FinishRecordData::SavePayload(const std::any& payload) {
  // The payload holds a pointer, so this is a pointer to that pointer, and (*given)-> reaches the
  // record.
  const auto* given = std::any_cast<const FinishRecordData*>(&payload);
  if (!given) return;
  Services::Log::Log::Info("Saved new record in FinishRecordData to: " + std::to_string((*given)->RecordRow));
  engine::SaveRecord r;
  r.Set("RecordRow", (*given)->RecordRow);
  engine::SaveFile::WriteRecord(r, kFile);
}

}  // namespace _1CodeBase::Data
