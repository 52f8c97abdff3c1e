/*
 * Writes the loader's diagnostic lines to the engine log, provided an SDK root exists and its
 * configuration enables SKResourceLoad.
 */
#include "publisher-sdk/Data/AResourcesManager.h"

#include "engine/log/Log.h"
#include "publisher-sdk/ZPManager.h"

namespace Stellkit {

void AResourcesManager::DebugLog(const std::string& message) {
  auto* root = ZPManager::instance();
  if (root && root->zpConfig.HasLog(ZPConfig::SKResourceLoad))
    engine::Log::Info("[Stellkit - Ressource Loader] " + message);
}

}  // namespace Stellkit
