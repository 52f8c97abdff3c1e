#pragma once
// The outside SDKs the publisher SDK talks to. The desktop stand-ins by default; tests set the
// recording fakes before the SDK root is made.
#include "publisher-sdk/Platform/AdMediation.h"
#include "publisher-sdk/Platform/OutsideSdks.h"
#include "publisher-sdk/Platform/WebClient.h"

#include <memory>

namespace Stellkit {

struct SdkPlatform {
  std::shared_ptr<AdMediationSdk> mediation;
  std::shared_ptr<IAttributionSdk> attribution;
  std::shared_ptr<ISocialSdk> social;
  std::shared_ptr<IAppAnalytics> appAnalytics;
  std::shared_ptr<IWebClient> web;
};

// Missing members are filled with the desktop stand-ins on first use.
SdkPlatform& Platform();
void SetPlatform(SdkPlatform platform);

// The recording fakes, all at once.
struct RecordingPlatform {
  std::shared_ptr<RecordingAdMediation> mediation = std::make_shared<RecordingAdMediation>();
  std::shared_ptr<RecordingAttributionSdk> attribution = std::make_shared<RecordingAttributionSdk>();
  std::shared_ptr<RecordingSocialSdk> social = std::make_shared<RecordingSocialSdk>();
  std::shared_ptr<RecordingAppAnalytics> appAnalytics = std::make_shared<RecordingAppAnalytics>();
  std::shared_ptr<RecordingWebClient> web = std::make_shared<RecordingWebClient>();
  void Install() const { SetPlatform({mediation, attribution, social, appAnalytics, web}); }
};

}  // namespace Stellkit
