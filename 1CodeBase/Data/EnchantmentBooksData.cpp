/*
 * Moves the book record between memory and its file, one key per field. Loading fills a copy and
 * assigns it back at the end, while saving reads only the payload, so the two paths share just the
 * file and the key names, which must match.
 */
#include "1CodeBase/Data/EnchantmentBooksData.h"

#include "1CodeBase/Data/SaveFields.h"
#include "engine/storage/SaveFile.h"

namespace _1CodeBase::Data {
namespace {
using SaveFields::ReadIfPresent;
constexpr const char* kFile = EnchantmentBooksData::FILE;
}  // namespace

bool EnchantmentBooksData::Load() {
  if (!engine::SaveFile::HasFile(kFile)) return false;
  const engine::SaveRecord r = engine::SaveFile::ReadRecord(kFile);
  // Starts from the current values, so a missing key keeps what is in memory, and a read that
  // throws midway discards only this copy.
  EnchantmentBooksData read = *this;
  ReadIfPresent(r, "EquippedEnchantmentBookLevel", kFile, read.EquippedEnchantmentBookLevel);
  ReadIfPresent(r, "EnchantmentBookStars", kFile, read.EnchantmentBookStars);
  ReadIfPresent(r, "EnchantmentBookUnlockStatuses", kFile, read.EnchantmentBookUnlockStatuses);
  ReadIfPresent(r, "EnchantmentBookPercentagesCompleted", kFile, read.EnchantmentBookPercentagesCompleted);
  *this = std::move(read);
  return true;
}

void EnchantmentBooksData::SavePayload(const std::any& payload) {
  // The pointer form of any_cast gives null for an empty or differently typed payload instead of
  // throwing.
  const auto* given = std::any_cast<const EnchantmentBooksData*>(&payload);
  if (!given) return;
  const EnchantmentBooksData& d = **given;
  engine::SaveRecord r;
  r.Set("EquippedEnchantmentBookLevel", d.EquippedEnchantmentBookLevel)
      .Set("EnchantmentBookStars", d.EnchantmentBookStars)
      .Set("EnchantmentBookUnlockStatuses", d.EnchantmentBookUnlockStatuses)
      .Set("EnchantmentBookPercentagesCompleted", d.EnchantmentBookPercentagesCompleted);
  engine::SaveFile::WriteRecord(r, kFile);
}

}  // namespace _1CodeBase::Data
