/*
 * Interfaces the managers call, with two implementations of each that differ chiefly in when they
 * answer. The desktop classes complete requests on their own, some inside the call itself. The
 * recording classes store the callbacks and leave it to the test to run them, so a test can choose
 * the moment, the data and the thread. Callers therefore have to cope with answers that come at
 * once, late or not at all.
 */
#pragma once
// Stand-ins for the attribution SDK, the social-network SDK and the app-analytics SDK, each with a
// recording fake for tests and a desktop form that only notes what happened (names, never keys,
// identifiers or payloads).
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Stellkit {

using DeeplinkData = std::map<std::string, std::string>;

class IAttributionSdk {
 public:
  virtual ~IAttributionSdk() = default;
  // The instance for an API key.
  virtual void Start(const std::string& apiKey) = 0;
  // TenjinManager::Init calls this between Start and Connect, so the id is in place before
  // connecting.
  virtual void SetCustomerUserId(const std::string& id) = 0;
  virtual void Connect() = 0;
  // The answer may come on another thread.
  virtual void GetDeferredDeeplink(std::function<void(DeeplinkData)> callback) = 0;
  virtual void SubscribeToMediationImpressions() = 0;
  virtual void SendEvent(const std::string& name) = 0;
  virtual void OptIn() = 0;
  virtual void OptOut() = 0;
};

// The empty answer still matters to TenjinManager: it marks the record as initialised and leaves
// the other fields untouched.
class DesktopAttributionSdk : public IAttributionSdk {
 public:
  void Start(const std::string&) override {}
  void SetCustomerUserId(const std::string&) override {}
  void Connect() override;
  // Answers empty data from a thread of its own, as a device does.
  void GetDeferredDeeplink(std::function<void(DeeplinkData)> callback) override;
  void SubscribeToMediationImpressions() override {}
  void SendEvent(const std::string& name) override;
  void OptIn() override {}
  void OptOut() override {}
};

// The calls list holds just part of the traffic: after TenjinManager::Init it reads Start,
// Connect, SubscribeToMediationImpressions. The user id and the events are kept in their own
// members, so their order relative to those calls is not recorded.
class RecordingAttributionSdk : public IAttributionSdk {
 public:
  void Start(const std::string& key) override { startedWith = key; calls.push_back("Start"); }
  void SetCustomerUserId(const std::string& id) override { customerUserId = id; }
  void Connect() override { calls.push_back("Connect"); }
  // Nothing is answered until a test invokes the stored callback, which may be done after the
  // adapter is gone to exercise its life check.
  void GetDeferredDeeplink(std::function<void(DeeplinkData)> callback) override {
    deeplinkCallbacks.push_back(std::move(callback));
  }
  void SubscribeToMediationImpressions() override { calls.push_back("SubscribeToMediationImpressions"); }
  void SendEvent(const std::string& name) override { events.push_back(name); }
  void OptIn() override { calls.push_back("OptIn"); }
  void OptOut() override { calls.push_back("OptOut"); }

  std::string startedWith, customerUserId;
  std::vector<std::string> calls, events;
  std::vector<std::function<void(DeeplinkData)>> deeplinkCallbacks;
};

class ISocialSdk {
 public:
  virtual ~ISocialSdk() = default;
  virtual bool IsInitialized() const = 0;
  // onInit reports completion, not success: FBManager asks IsInitialized again inside it. The flag
  // given to onGameVisibility is true when the game is shown.
  virtual void Init(const std::string& appId, std::function<void()> onInit, std::function<void(bool)> onGameVisibility) = 0;
  virtual void ActivateApp() = 0;
};

class DesktopSocialSdk : public ISocialSdk {
 public:
  bool IsInitialized() const override { return _initialized; }
  void Init(const std::string&, std::function<void()> onInit, std::function<void(bool)>) override {
    // Must precede onInit, because FBManager::InitCallback activates the app only if IsInitialized
    // already returns true.
    _initialized = true;
    if (onInit) onInit();
  }
  void ActivateApp() override;

 private:
  bool _initialized = false;
};

// Init does not set initialized. A test sets it before running initCompletion to see an
// activation, or leaves it false to follow the failure path.
class RecordingSocialSdk : public ISocialSdk {
 public:
  bool IsInitialized() const override { return initialized; }
  void Init(const std::string& id, std::function<void()> onInit, std::function<void(bool)> onVisibility) override {
    appId = id;
    initCompletion = std::move(onInit);
    visibility = std::move(onVisibility);
  }
  void ActivateApp() override { ++activations; }

  bool initialized = false;
  std::string appId;
  std::function<void()> initCompletion;
  std::function<void(bool)> visibility;
  int activations = 0;
};

using AnalyticsParameter = std::variant<std::string, double>;
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsParameter>>;

// Collection is switched on by FirebaseManager only after the dependency check completes.
class IAppAnalytics {
 public:
  virtual ~IAppAnalytics() = default;
  // Completes, possibly on another thread, whatever the result.
  virtual void CheckAndFixDependencies(std::function<void()> done) = 0;
  virtual void SetCollectionEnabled(bool enabled) = 0;
  virtual void LogEvent(const std::string& name, const AnalyticsParameters& parameters = {}) = 0;
};

class DesktopAppAnalytics : public IAppAnalytics {
 public:
  // Completes on the caller's thread before returning; FirebaseManager still posts its follow-up,
  // so collection is enabled later.
  void CheckAndFixDependencies(std::function<void()> done) override {
    if (done) done();
  }
  void SetCollectionEnabled(bool) override {}
  void LogEvent(const std::string& name, const AnalyticsParameters& parameters = {}) override;
};

class RecordingAppAnalytics : public IAppAnalytics {
 public:
  struct Logged {
    std::string name;
    AnalyticsParameters parameters;
  };
  // Checks pile up here until a test runs them; collectionEnabled stays false meanwhile unless set
  // directly.
  void CheckAndFixDependencies(std::function<void()> done) override { dependencyChecks.push_back(std::move(done)); }
  void SetCollectionEnabled(bool enabled) override { collectionEnabled = enabled; }
  void LogEvent(const std::string& name, const AnalyticsParameters& parameters = {}) override {
    events.push_back({name, parameters});
  }
  // Names in logging order, repeats included, for comparing a whole sequence without its
  // parameters.
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (auto& e : events) out.push_back(e.name);
    return out;
  }

  std::vector<std::function<void()>> dependencyChecks;
  bool collectionEnabled = false;
  std::vector<Logged> events;
};

}  // namespace Stellkit
