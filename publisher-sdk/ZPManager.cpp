#include "publisher-sdk/ZPManager.h"

namespace Stellkit {
namespace {
ZPManager* gInstance = nullptr;
}  // namespace

ZPManager* ZPManager::instance() { return gInstance; }

// The session bookkeeping comes with the SDK itself.
void ZPManager::OnGameStarted(int) {}
void ZPManager::OnGameFinished(bool) {}

void ZPManager::OnWake() {
  if (!gInstance) gInstance = this;
}

void ZPManager::OnDestroyed() {
  if (gInstance == this) gInstance = nullptr;
}

}  // namespace Stellkit
