/*
 * Drives one attribution SDK instance, which stays null until Init, so events and consent passed
 * in earlier go nowhere. The deferred deeplink answer is copied into a shared record, and two
 * further methods turn stored ad counts into coarse steps.
 */
#include "publisher-sdk/Mmp/TenjinManager.h"

#include "engine/platform/MainThreadDispatcher.h"
#include "publisher-sdk/Core/ZPConfig.h"
#include "publisher-sdk/Data/ADataManager.h"
#include "publisher-sdk/Data/ZPDataManager.h"
#include "publisher-sdk/Platform/SdkPlatform.h"

#include <algorithm>
#include <cctype>

namespace Stellkit {

void TenjinManager::Init() {
  // One start per adapter: a repeated call must not connect or subscribe again.
  if (_tenjin) return;
  _tenjin = Platform().attribution;
  _tenjin->Start(API_KEY);
  _tenjin->SetCustomerUserId(ZPConfig::deviceKey());
  _tenjin->Connect();
  std::weak_ptr<engine::LifeToken> weak = Token();
  _tenjin->GetDeferredDeeplink([this, weak](DeeplinkData data) {
    // May arrive on another thread; applied on the main thread while this adapter lives.
    engine::platform::MainThreadDispatcher::Post([this, weak, data = std::move(data)] {
      auto alive = weak.lock();
      if (alive && alive->alive) DeferredDeeplinkCallback(data);
    });
  });
  _tenjin->SubscribeToMediationImpressions();
}

void TenjinManager::OnPauseChanged(bool paused) {
  if (!paused && _tenjin) Init();
}

void TenjinManager::SendEvent(const std::string& eventName) {
  if (_tenjin) _tenjin->SendEvent(eventName);
}

void TenjinManager::SetConsent(bool consent) {
  if (!_tenjin) return;
  if (consent) _tenjin->OptIn();
  else _tenjin->OptOut();
}

void TenjinManager::DeferredDeeplinkCallback(const DeeplinkData& data) {
  // Filled in place, because holders of the shared pointer read this same object. Even an empty
  // answer sets is_init; a key that is absent leaves its field as it was.
  auto& d = *_tenjinData;
  d.is_init = true;
  auto text = [&](const char* key, OptionalText& into) {
    if (auto it = data.find(key); it != data.end()) into = it->second;
  };
  // Case is ignored, so "True" gives true, but any other text, "1" included, gives false.
  auto flag = [&](const char* key, bool& into) {
    if (auto it = data.find(key); it != data.end()) {
      std::string v = it->second;
      std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      into = v == "true";
    }
  };
  text("advertising_id", d.advertising_id);
  text("ad_network", d.ad_network);
  text("campaign_id", d.campaign_id);
  text("campaign_name", d.campaign_name);
  text("site_id", d.site_id);
  text("referrer", d.referrer);
  text("deferred_deeplink_url", d.deferred_deeplink_url);
  flag("clicked_tenjin_link", d.clicked_tenjin_link);
  flag("is_first_session", d.is_first_session);
}

// The first threshold passed wins, so the order must stay descending: 12 interstitials fail n >
// 14, pass n > 9 and give 3.
int TenjinManager::GetInters() const {
  int n = ADataManager::GetInt(ZPDataManager::INTERSTITIALS_NB, 0);
  if (n > 49) return 7;
  if (n > 24) return 6;
  if (n > 19) return 5;
  if (n > 14) return 4;
  if (n > 9) return 3;
  if (n > 4) return 2;
  if (n > 0) return 1;
  return 0;
}

// Steps are multiples of 8, while GetInters stays within 0 to 7, so a sum of the two keeps both
// apart: 12 rewarded ads give 40, and 40 + 3 = 43.
int TenjinManager::GetRewards() const {
  int n = ADataManager::GetInt(ZPDataManager::REWARDEDS_NB, 0);
  if (n > 19) return 56;
  if (n > 14) return 48;
  if (n > 9) return 40;
  if (n > 4) return 32;
  if (n > 2) return 24;
  if (n == 2) return 16;
  if (n == 1) return 8;
  return 0;
}

}  // namespace Stellkit
