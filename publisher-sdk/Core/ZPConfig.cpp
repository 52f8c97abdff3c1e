/*
 * Loads the configuration asset and supplies its log and device key helpers.
 */
#include "publisher-sdk/Core/ZPConfig.h"

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/platform/DeviceInfo.h"

namespace Stellkit {

ZPConfig* ZPConfig::Create() { return engine::Resources::Load<ZPConfig>(kResourceKey); }

// No space follows the prefix, so callers begin the message with their own space or bracket.
void ZPConfig::LogWarning(const std::string& msg) { engine::Log::Warning("[Stellkit][CONFIG]" + msg); }

std::string ZPConfig::deviceKey() { return engine::platform::CurrentDeviceInfo().deviceKey; }

}  // namespace Stellkit
