#pragma once
// The publisher SDK in a process of its own, as its tests run it: test device values, a fake
// clock, recording outside SDKs (the web client may be a real one) and a configuration file.
#include <memory>
#include <string>

#include "engine/clock/Clock.h"
#include "engine/core/Engine.h"
#include "engine/time/HeadlessDriver.h"
#include "publisher-sdk/Platform/SdkPlatform.h"
#include "publisher-sdk/ZPManager.h"

namespace fuzz {

class SdkSession {
 public:
  // Once for the whole run; `serverBase` is the games server address ("…/v"), `web` a real web
  // client in place of the recording one.
  static void Prepare(const std::string& serverBase, std::shared_ptr<Stellkit::IWebClient> web = nullptr);

  // New recording fakes, a new engine and the SDK root in it.
  SdkSession();
  // Quits the engine and saves the preferences, as the app does.
  ~SdkSession();
  SdkSession(const SdkSession&) = delete;
  SdkSession& operator=(const SdkSession&) = delete;

  void Step(int frames = 1) { _driver.Step(frames); }
  Stellkit::ZPManager& Root() const { return *Stellkit::ZPManager::instance(); }
  Stellkit::RecordingPlatform& Fakes() { return _fakes; }

 private:
  Stellkit::RecordingPlatform _fakes;
  engine::Engine _engine;
  engine::HeadlessDriver _driver{_engine, 1.0f / 60.0f};
};

}  // namespace fuzz
