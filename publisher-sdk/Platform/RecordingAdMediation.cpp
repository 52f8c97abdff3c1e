/*
 * A test double that can hold its answers back: Initialize, Load and Show note what was asked, and
 * the test raises the events itself through calls such as CompleteInit, FinishLoad and Display.
 * With fillAtOnce those answers come inside the call that asked for them. onScreen and
 * onScreenDisplayed remember the ad last shown until it is hidden or fails.
 */
#include "publisher-sdk/Platform/AdMediation.h"

namespace Stellkit {
namespace {

const char* FormatName(AdKind kind) {
  switch (kind) {
    case AdKind::Interstitial: return "INTER";
    case AdKind::Rewarded: return "REWARDED";
    case AdKind::Banner: return "BANNER";
  }
  return "";
}

}  // namespace

AdInfo RecordingAdMediation::Info(AdKind kind) const {
  AdInfo info;
  info.networkName = "TestNetwork";
  info.networkPlacement = "test-placement";
  info.placement = "test";
  info.adUnitId = adUnits[static_cast<int>(kind)];
  info.creativeId = "creative";
  info.adFormat = FormatName(kind);
  return info;
}

void RecordingAdMediation::Initialize() {
  calls.push_back("Initialize");
  if (fillAtOnce) CompleteInit(fillConfiguration);
}

void RecordingAdMediation::Load(AdKind kind, const std::string& adUnitId) {
  adUnits[static_cast<int>(kind)] = adUnitId;
  ++loads[static_cast<int>(kind)];
  if (fillAtOnce) FinishLoad(kind);
}

// Readiness is not checked: a Show without a load is counted and put on screen as well. onScreen
// is set before Display, which marks the ad as displayed only if its kind matches.
void RecordingAdMediation::Show(AdKind kind, const std::string& adUnitId) {
  adUnits[static_cast<int>(kind)] = adUnitId;
  ++shows[static_cast<int>(kind)];
  ready[static_cast<int>(kind)] = false;
  onScreen = kind;
  onScreenDisplayed = false;
  if (fillAtOnce) Display(kind);
}

void RecordingAdMediation::CompleteInit(MediationConfiguration configuration) {
  initialized = true;
  Raise(_initialized, configuration);
}

void RecordingAdMediation::FinishLoad(AdKind kind) {
  ready[static_cast<int>(kind)] = true;
  auto info = Info(kind);
  Raise(Events(kind).loaded, info.adUnitId, info);
}

void RecordingAdMediation::Display(AdKind kind) {
  if (onScreen == kind) onScreenDisplayed = true;
  auto info = Info(kind);
  Raise(Events(kind).displayed, info.adUnitId, info);
}

void RecordingAdMediation::FailDisplay(AdKind kind) {
  // Cleared before the event, so a handler that shows another ad at once keeps its new onScreen
  // state.
  if (onScreen == kind) {
    onScreen.reset();
    onScreenDisplayed = false;
  }
  auto info = Info(kind);
  Raise(Events(kind).displayFailed, info.adUnitId, info);
}

void RecordingAdMediation::Hide(AdKind kind) {
  if (onScreen == kind) {
    onScreen.reset();
    onScreenDisplayed = false;
  }
  auto info = Info(kind);
  Raise(Events(kind).hidden, info.adUnitId, info);
}

void RecordingAdMediation::Reward() {
  auto info = Info(AdKind::Rewarded);
  Raise(Events(AdKind::Rewarded).rewardReceived, info.adUnitId, info);
}

void RecordingAdMediation::Click(AdKind kind) {
  auto info = Info(kind);
  Raise(Events(kind).clicked, info.adUnitId, info);
}

void RecordingAdMediation::PayRevenue(AdKind kind, double revenue, const std::string& network) {
  auto info = Info(kind);
  info.revenue = revenue;
  info.networkName = network;
  Raise(Events(kind).revenuePaid, info.adUnitId, info);
}

// Plays the rest of an ad in the order displayed, reward, hidden, leaving out displayed if it was
// already raised. Reward on an interstitial gives no reward event.
bool RecordingAdMediation::EndAdOnScreen(AdEnding ending) {
  if (!onScreen) return false;
  // Copied, as FailDisplay and Hide reset onScreen.
  AdKind kind = *onScreen;
  if (ending == AdEnding::Fail) {
    FailDisplay(kind);
    return true;
  }
  if (!onScreenDisplayed) Display(kind);
  if (kind == AdKind::Rewarded && ending == AdEnding::Reward) Reward();
  Hide(kind);
  return true;
}

}  // namespace Stellkit
