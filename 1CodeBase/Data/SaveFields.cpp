#include "1CodeBase/Data/SaveFields.h"

#include "engine/log/Log.h"

namespace _1CodeBase::Data::SaveFields {

bool InRange(int32_t value, int32_t first, int32_t last, std::string_view key, std::string_view file,
             std::string_view instead) {
  if (value >= first && value <= last) return true;
  // The engine log itself: these lines are written whatever the game's own log does.
  engine::Log::Warning("{}: \"{}\" holds {}, outside {}..{}; {}", file, key, value, first, last, instead);
  return false;
}

}  // namespace _1CodeBase::Data::SaveFields
