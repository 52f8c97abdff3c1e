// The SDK's stored preferences of any bytes: the SDK starts on them, runs a short session (ads,
// revenue, a game, the milestones) and quits, saving them. What it saved must read back whole.
#include "FuzzSupport.h"
#include "SdkSession.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/Preferences.h"
#include "publisher-sdk/Ads/AdsManager.h"
#include "publisher-sdk/Data/ZPDataManager.h"

namespace {

using Stellkit::AdKind;

void Session() {
  fuzz::SdkSession sdk;
  sdk.Step(2);
  auto& max = *sdk.Fakes().mediation;
  max.CompleteInit({"FR", Stellkit::ConsentGeography::Other});
  max.FinishLoad(AdKind::Interstitial);
  max.FinishLoad(AdKind::Rewarded);
  sdk.Step();
  max.PayRevenue(AdKind::Interstitial, 0.00003);
  auto& data = *sdk.Root().dataManager();
  data.IncrementInterstitialsNb();
  data.IncrementRewardedsNb();
  data.IncrementPlayerGameCount();
  (void)data.GetDiffTimestamp();
  (void)data.GetAshvaleRevenue();
  (void)data.GetLanguage();
  (void)data.GetPlayerSample();
  sdk.Root().OnGameStarted(3);
  sdk.Step();
  sdk.Root().OnGameFinished(true, 12.5f);
  data.IncrementLevelPlayed(3, true);
  sdk.Step(2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool prepared = [] {
    fuzz::SdkSession::Prepare("https://games.example.test/v");
    return true;
  }();
  (void)prepared;
  const auto& dir = fuzz::DataDirectory();
  fuzz::WriteFile(dir / engine::Preferences::kFileName, fuzz::AsText(data, size));
  engine::SetDataDirectory(dir);  // the next engine reads the file afresh
  {
    fuzz::LogCapture log;
    Session();
    // A component that throws is caught and logged by the engine: still a fault.
    for (const auto& line : log.Sink().Lines())
      if (line.level == engine::LogLevel::Error) fuzz::Fail("the SDK logged an error: " + line.text);
  }

  engine::Engine offline;
  engine::SetDataDirectory(dir);
  (void)engine::Preferences::HasKey("");
  if (auto problem = engine::Preferences::LoadProblem()) fuzz::Fail("the SDK saved preferences it cannot read: " + *problem);
  return 0;
}
