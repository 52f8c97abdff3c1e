#pragma once
// The SDK's small web-request utility: JSON POSTs to the games server, polled once a frame.
#include "publisher-sdk/Core/BaseManager.h"
#include "publisher-sdk/Platform/WebClient.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Stellkit {

class RequestManager : public BaseManager {
 public:
  enum class e_Platforms { None = 0, Ios = 1, Android = 2 };
  // Receives the response text, or nothing on failure.
  using OnComplete = std::function<void(std::optional<std::string>)>;

  // From the SDK configuration file; each ends in "v".
  static inline std::string URL_PROD;
  static inline std::string URL_DEV;
  static constexpr int VERSION = 6;
  static inline bool DEV_MODE = false;
  // How long requests in flight may hold up the quit.
  static constexpr std::chrono::milliseconds kQuitFlush{2000};

  RequestManager() = default;
  RequestManager(const RequestManager& other) : BaseManager(other) {}

  void SendPost(const std::string& url, const std::string& body, OnComplete onComplete);
  // The session upload: nothing when no server address is configured.
  void SendSession(const std::string& url, const std::string& body);
  static std::string GetUrlEmpty(const std::string& path) { return GetUrlEmptyStatic(path, false); }
  static std::string GetUrlEmptyStatic(const std::string& path, bool prod);

  std::string GetDeviceKey() const;
  std::string GetDeviceAdvertisingId() const;
  std::string GetAdvertisingId() const;
  int GetDevicePlatform() const { return static_cast<int>(e_Platforms::Android); }
  int GetPlatform() const { return static_cast<int>(e_Platforms::Android); }
  std::string GetGameKey() const;
  std::string GetGameVersion() const;
  std::string GetGameAbTesting() const;

  void DebugLog(const std::string& message) const;
  std::size_t PendingRequests() const { return _requests.size(); }

 protected:
  void OnWake() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroyHandler() override;

 private:
  void StoreAdvertisingId(const std::string& id, bool limited);
  std::vector<std::pair<std::shared_ptr<WebRequest>, OnComplete>> _requests;
};

}  // namespace Stellkit
