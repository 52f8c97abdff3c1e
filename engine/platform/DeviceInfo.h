#pragma once
// What the device and the application say about themselves. The device key is a random value made
// once per installation and kept in the data directory; never the machine id, the host name or a
// hardware address.
#include <optional>
#include <string>

namespace engine::platform {

struct DeviceInfo {
  std::string deviceKey;
  std::string model;
  std::string osVersion;
  int memoryMb = 0;
  int processorCount = 0;
  int processorFrequencyMhz = 0;
  std::string processorType;
  std::string appVersion;
  std::string bundleId;
  std::string installerName;
};

// The application's own identity, set by the executable at start.
struct AppIdentity {
  std::string version = "0.0.0";
  std::string bundleId;
  std::string installerName;
};
void SetAppIdentity(AppIdentity identity);

// Read from the system once per data directory; test values when set.
DeviceInfo CurrentDeviceInfo();
// Test values replace the system's (nullopt restores them).
void SetDeviceInfo(std::optional<DeviceInfo> info);
// Fixed values for tests.
DeviceInfo TestDeviceInfo();

// The per-installation key: "device-key" under the data directory, made on first use (readable by
// its owner only). A damaged file is replaced.
std::string InstallationDeviceKey();

}  // namespace engine::platform
