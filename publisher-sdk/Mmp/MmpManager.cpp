/*
 * Fans calls out to the adapters collected in OnWake. Init activates and starts them, then flushes
 * the waiting events in arrival order.
 */
#include "publisher-sdk/Mmp/MmpManager.h"

#include "engine/core/SceneObject.h"
#include "publisher-sdk/Mmp/TenjinManager.h"
#include "publisher-sdk/ZPManager.h"

namespace Stellkit {

void MmpManager::OnWake() {
  auto* root = Root();
  if (root) root->RegisterManager(*this);
  if (root && root->zpConfig.MmpTenjin && tenjinManager) _mmps.emplace_back(tenjinManager.Get());
}

void MmpManager::Init() {
  for (auto& mmp : _mmps) {
    if (!mmp) continue;
    mmp->Object().SetActive(true);
    mmp->Init();
  }
  // Raised while _isInit is still false, so an event sent by a listener joins the end of the queue
  // and goes out after the older ones.
  OnMmpsInit.Raise();
  _isInit = true;
  auto queued = std::move(_queued);
  _queued.clear();
  for (auto& name : queued) SendEvent(name);
}

void MmpManager::SendEvent(const std::string& eventName) {
  if (!_isInit) {
    _queued.push_back(eventName);
    return;
  }
  for (auto& mmp : _mmps)
    if (mmp) mmp->SendEvent(eventName);
}

void MmpManager::SetConsent(bool consent) {
  for (auto& mmp : _mmps)
    if (mmp) mmp->SetConsent(consent);
}

}  // namespace Stellkit
