/*
 * Creates the SDK root object from its template and keeps it alive between scenes. A missing
 * template is logged and leaves the app running without the SDK.
 */
#include "publisher-sdk/Core/ZPBootstrapper.h"

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/log/Log.h"
#include "publisher-sdk/ZPManager.h"

namespace Stellkit {

void ZPBootstrapper::ExecuteZPManager() {
  // Makes repeated calls harmless: no second root is created while one lives.
  if (ZPManager::instance()) return;
  auto* templ = engine::Resources::Load<engine::ObjectTemplate>("ZPManager");
  if (!templ) {
    engine::Log::Error("[Stellkit] no ZPManager template: the SDK is not started");
    return;
  }
  auto& root = engine::Instantiate(*templ);
  engine::KeepAcrossScenes(root);
}

}  // namespace Stellkit
