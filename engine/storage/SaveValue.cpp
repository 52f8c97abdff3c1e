/*
 * Names the type held by a save value and uses that name to report a read that asked for another
 * type.
 */
#include "engine/storage/SaveValue.h"

#include "engine/storage/SaveErrors.h"

namespace engine {

std::string SaveTypeName(const SaveValue& value) {
  // The cases follow the order of alternatives in SaveValue, so reordering that variant means
  // renumbering them here. Index 8, the string list, takes the default.
  switch (value.index()) {
    case 0: return "int32";
    case 1: return "bool";
    case 2: return "float32";
    case 3: return std::get<SaveString>(value) ? "string" : "null string";
    case 4: return "enum";
    case 5: return "int32 list";
    case 6: return "bool list";
    case 7: return "float32 list";
    default: return "string list";
  }
}

namespace detail {

void ThrowTypeMismatch(std::string_view file, std::string_view key, const SaveValue& stored, const std::string& wanted) {
  throw SaveTypeMismatch(std::string(file), std::string(key), SaveTypeName(stored), wanted);
}

}  // namespace detail
}  // namespace engine
