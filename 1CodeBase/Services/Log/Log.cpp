/*
 * Passes errors on to the engine's log, copying the view into a string.
 */
#include "1CodeBase/Services/Log/Log.h"

#include <string>

#include "engine/log/Log.h"

namespace _1CodeBase::Services::Log {

void Log::Error(std::string_view message) { engine::Log::Error(std::string(message)); }

}  // namespace _1CodeBase::Services::Log
