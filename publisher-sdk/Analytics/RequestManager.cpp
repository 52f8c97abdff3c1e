/*
 * Sends JSON POSTs through the platform's web client and hands results back on the frame loop.
 * SendPost starts a request and, if a callback was given, parks both in _requests; OnFrame later
 * finds the finished ones and calls back. The identity getters read the device, the configuration
 * and the sibling managers through Root(), giving an empty text when the root or manager they need
 * is absent. The advertising id is asked for on the first frame and stored once its answer reaches
 * the main thread.
 */
#include "publisher-sdk/Analytics/RequestManager.h"

#include "engine/log/Log.h"
#include "engine/platform/AdvertisingId.h"
#include "engine/platform/BuildKind.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "publisher-sdk/ABTesting/ABTestingManager.h"
#include "publisher-sdk/Data/ZPDataManager.h"
#include "publisher-sdk/Platform/SdkPlatform.h"
#include "publisher-sdk/ZPManager.h"

namespace Stellkit {

void RequestManager::OnWake() {
  if (auto* root = Root()) root->RegisterManager(*this);
  if (URL_PROD.empty()) ZPConfig::LogWarning("[Requests] URL_PROD is empty: sessions are not sent");
}

void RequestManager::OnFirstFrame() {
  std::weak_ptr<engine::LifeToken> weak = Token();
  engine::platform::AdvertisingId().Request([this, weak](engine::platform::AdvertisingIdAnswer answer) {
    // The answer is moved to the main thread before anything is touched, and the token is checked
    // there rather than here, because this manager may be destroyed between the post and its
    // execution. The captured this is used only once the token proves alive.
    engine::platform::MainThreadDispatcher::Post([this, weak, answer = std::move(answer)] {
      if (auto t = weak.lock(); t && t->alive) StoreAdvertisingId(answer.id, answer.limited);
    });
  });
}

void RequestManager::StoreAdvertisingId(const std::string& id, bool limited) {
  auto* root = Root();
  auto* data = root ? root->dataManager() : nullptr;
  if (!data) return;
  // A limited user's id is all zeros on some systems.
  bool zeros = !id.empty() && id.find_first_not_of("0-") == std::string::npos;
  // The data manager is called even when the user is limited, with an empty text, so that an
  // opt-out reaches it too. An id such as 00000000-0000 holds nothing but zeros and dashes and is
  // treated the same way.
  data->SetAdvertisingId(limited || zeros ? std::string() : id);
}

std::string RequestManager::GetUrlEmptyStatic(const std::string& path, bool prod) {
  // The development address is used only in DEV_MODE and when prod is false. With VERSION 6, a
  // base ending in "v" and the path "a/b" give an address ending in "v6/a/b".
  const std::string& base = DEV_MODE && !prod ? URL_DEV : URL_PROD;
  return base + std::to_string(VERSION) + "/" + path;
}

void RequestManager::SendSession(const std::string& url, const std::string& body) {
  // Picks the base the way GetUrlEmpty does, with prod false, so the check concerns the address
  // the session would go to.
  if ((DEV_MODE ? URL_DEV : URL_PROD).empty()) return;
  SendPost(url, body, nullptr);
}

void RequestManager::SendPost(const std::string& url, const std::string& body, OnComplete onComplete) {
  auto request = Platform().web->PostJson(url, body);
  // A request that has already failed right after being posted may have been turned down for its
  // address; CheckAddress confirms that before the error is logged, so other early failures do not
  // get this message.
  if (request->IsDone() && !request->Succeeded() && CheckAddress(url, engine::platform::IsTestBuild()) == AddressCheck::Refused)
    engine::Log::Error("[Stellkit - Request] refused a request: the address must be https");
  // Without a callback the request is not kept here, so its outcome is never looked at by OnFrame.
  if (onComplete) _requests.emplace_back(std::move(request), std::move(onComplete));
  // The body carries the device and advertising ids: never in the log.
  DebugLog("[POST] " + url + " = " + std::to_string(body.size()) + " bytes");
}

// Delivers at most one finished request per frame, the earliest in the list that is done. Three
// that finish together take three frames to report.
void RequestManager::OnFrame() {
  for (auto it = _requests.begin(); it != _requests.end(); ++it) {
    if (!it->first->IsDone()) continue;
    auto request = std::move(it->first);
    auto callback = std::move(it->second);
    // Erased before the callback runs: a callback may call SendPost, which adds to _requests and
    // could move its storage.
    _requests.erase(it);
    if (request->Succeeded()) {
      callback(request->Response());
    } else {
      DebugLog("[WebRequest][ERROR] " + request->Url() + " " + request->Error());
      callback(std::nullopt);
    }
    // The erase has invalidated the iterator, so the loop cannot go on.
    return;
  }
}

void RequestManager::OnDestroyHandler() {
  BaseManager::OnDestroyHandler();
  // The session sent at quit gets a bounded chance to leave.
  Platform().web->Flush(kQuitFlush);
}

std::string RequestManager::GetDeviceKey() const { return engine::platform::CurrentDeviceInfo().deviceKey; }

std::string RequestManager::GetDeviceAdvertisingId() const { return GetAdvertisingId(); }

std::string RequestManager::GetAdvertisingId() const {
  auto* root = Root();
  auto* data = root ? root->dataManager() : nullptr;
  return data ? data->GetAdvertisingId() : std::string();
}

std::string RequestManager::GetGameKey() const {
  auto* root = Root();
  return root ? root->zpConfig.gameZpId : std::string();
}

std::string RequestManager::GetGameVersion() const { return engine::platform::CurrentDeviceInfo().appVersion; }

std::string RequestManager::GetGameAbTesting() const {
  auto* root = Root();
  auto* ab = root ? root->abTestingManager() : nullptr;
  return ab ? ab->GetPlayerSample() : std::string();
}

void RequestManager::DebugLog(const std::string& message) const {
  auto* root = Root();
  // Needs both a test build and the SKRequests bit. With activeLogs at 3 the bit 2 is set and the
  // line is written; with 4 it is not.
  if (engine::platform::IsTestBuild() && root && root->zpConfig.HasLog(ZPConfig::SKRequests))
    engine::Log::Info("[Stellkit - Request]" + message);
}

}  // namespace Stellkit
