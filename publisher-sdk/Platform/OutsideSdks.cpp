/*
 * Desktop bodies that log a line in place of contacting a service; the deeplink request alone also
 * calls back.
 */
#include "publisher-sdk/Platform/OutsideSdks.h"

#include "engine/log/Log.h"

#include <thread>

namespace Stellkit {

void DesktopAttributionSdk::Connect() { engine::Log::Info("[attribution stand-in] connected"); }

void DesktopAttributionSdk::GetDeferredDeeplink(std::function<void(DeeplinkData)> callback) {
  if (!callback) return;
  // The callback owns its captures and the thread is detached, so neither the caller nor this
  // object has to wait for it.
  std::thread([callback = std::move(callback)] { callback({}); }).detach();
}

void DesktopAttributionSdk::SendEvent(const std::string& name) {
  engine::Log::Info("[attribution stand-in] event {}", name);
}

void DesktopSocialSdk::ActivateApp() { engine::Log::Info("[social stand-in] app activated"); }

void DesktopAppAnalytics::LogEvent(const std::string& name, const AnalyticsParameters&) {
  engine::Log::Info("[app analytics stand-in] event {}", name);
}

}  // namespace Stellkit
