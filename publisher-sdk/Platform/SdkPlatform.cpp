/*
 * Holds the process's one set of outside SDK objects. Platform fills the empty members on every
 * call and keeps those already there, so a set given to SetPlatform may be partial.
 */
#include "publisher-sdk/Platform/SdkPlatform.h"

#include "publisher-sdk/Platform/DesktopAdMediation.h"

namespace Stellkit {
namespace {

SdkPlatform g_platform;

void FillDefaults(SdkPlatform& p) {
  if (!p.mediation) p.mediation = std::make_shared<DesktopAdMediation>();
  if (!p.attribution) p.attribution = std::make_shared<DesktopAttributionSdk>();
  if (!p.social) p.social = std::make_shared<DesktopSocialSdk>();
  if (!p.appAnalytics) p.appAnalytics = std::make_shared<DesktopAppAnalytics>();
  if (!p.web) p.web = std::make_shared<HttpWebClient>();
}

}  // namespace

SdkPlatform& Platform() {
  FillDefaults(g_platform);
  return g_platform;
}

void SetPlatform(SdkPlatform platform) { g_platform = std::move(platform); }

}  // namespace Stellkit
