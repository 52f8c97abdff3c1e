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

// Whether a value lies in first..last. One that does not costs only itself: the caller uses the
// field's default or leaves the item out (`instead` says which, for the warning that names the file,
// the key and the value). Used on reading and on saving alike.
bool InRange(int32_t value, int32_t first, int32_t last, std::string_view key, std::string_view file,
             std::string_view instead);

template <class Enum>
bool InRange(Enum value, Enum first, Enum last, std::string_view key, std::string_view file, std::string_view instead) {
  return InRange(static_cast<int32_t>(value), static_cast<int32_t>(first), static_cast<int32_t>(last), key, file,
                 instead);
}

}  // namespace _1CodeBase::Data::SaveFields
