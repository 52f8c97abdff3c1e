#pragma once
// Reading a record from its decoded file: a present key replaces its field (with the stored type,
// strictly), a missing key leaves the field as it is.
#include <cstdint>
#include <string_view>

#include "engine/storage/SaveRecord.h"
#include "engine/storage/SaveValue.h"

namespace _1CodeBase::Data::SaveFields {

template <class T>
void ReadIfPresent(const engine::SaveRecord& record, std::string_view key, std::string_view file, T& field) {
  if (const engine::SaveValue* value = record.Find(key)) field = engine::FromSaveValue<T>(*value, key, file);
}

// A value outside its enumeration makes the whole file damaged (SaveFileDamaged), so nothing that
// later reads the record has to guard against it.
void RequireInRange(int32_t value, int32_t first, int32_t last, std::string_view key, std::string_view file);

}  // namespace _1CodeBase::Data::SaveFields
