#include "1CodeBase/Data/SaveFields.h"

#include <fmt/format.h>

#include <string>

#include "engine/storage/SaveErrors.h"

namespace _1CodeBase::Data::SaveFields {

void RequireInRange(int32_t value, int32_t first, int32_t last, std::string_view key, std::string_view file) {
  if (value < first || value > last)
    throw engine::SaveFileDamaged(std::string(file),
                                  fmt::format("\"{}\" holds {}, outside {}..{}", key, value, first, last));
}

}  // namespace _1CodeBase::Data::SaveFields
