/*
 * Registers two managers with outside SDKs and guards their late callbacks. FBManager needs an app
 * id in the root's configuration, while FirebaseManager posts its answer to the main thread before
 * acting. Both capture a weak life token, so an answer arriving after the manager has died is
 * dropped.
 */
#include "publisher-sdk/Mmp/FBManager.h"

#include "engine/log/Log.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/time/Time.h"
#include "publisher-sdk/Platform/SdkPlatform.h"
#include "publisher-sdk/ZPManager.h"

namespace Stellkit {

void FBManager::OnWake() {
  auto* root = Root();
  if (root) root->RegisterManager(*this);
  if (root && !root->zpConfig.FbAppId.empty()) {
    // Set before Init: InitCallback returns early without it, and an SDK may complete inside the
    // Init call itself.
    _isEnable = true;
    auto& social = *Platform().social;
    if (social.IsInitialized()) {
      InitCallback();
    } else {
      std::weak_ptr<engine::LifeToken> weak = Token();
      social.Init(
          root->zpConfig.FbAppId,
          [this, weak] {
            if (auto t = weak.lock(); t && t->alive) InitCallback();
          },
          [this, weak](bool shown) {
            if (auto t = weak.lock(); t && t->alive) OnHideUnity(shown);
          });
    }
  } else {
    ZPConfig::LogWarning("[Facebook] not init");
  }
}

void FBManager::InitCallback() {
  if (!_isEnable) return;
  auto& social = *Platform().social;
  if (social.IsInitialized()) social.ActivateApp();
  else engine::Log::Info("Failed to Initialize the Facebook SDK");
}

void FBManager::OnHideUnity(bool isGameShown) {
  // A time scale of 0 halts scaled game time while the game is hidden.
  if (_isEnable) engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

void FirebaseManager::OnFirstFrame() {
  std::weak_ptr<engine::LifeToken> weak = Token();
  Platform().appAnalytics->CheckAndFixDependencies([weak] {
    // The check may complete on another thread.
    engine::platform::MainThreadDispatcher::Post([weak] {
      if (auto t = weak.lock(); t && t->alive) Platform().appAnalytics->SetCollectionEnabled(true);
    });
  });
}

}  // namespace Stellkit
