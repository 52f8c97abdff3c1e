/*
 * Finds the SDK root for a manager, first among its own object and parents, then through the
 * shared ZPMANAGER reference.
 */
#include "publisher-sdk/Core/BaseManager.h"

#include "engine/core/SceneObject.h"
#include "publisher-sdk/ZPManager.h"

namespace Stellkit {

engine::Ref<ZPManager> BaseManager::ZPMANAGER;

ZPManager* BaseManager::zpManager() { return ZPMANAGER.Get(); }

ZPManager* BaseManager::Root() const {
  if (auto* own = Object().GetComponentInParent<ZPManager>()) {
    // The root may not have woken yet, so it is configured before it is handed out.
    own->EnsureConfigured();
    return own;
  }
  return zpManager();
}

}  // namespace Stellkit
