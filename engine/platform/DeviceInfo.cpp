/*
 * Builds the device description from uname, sysconf, /proc/cpuinfo and a key file, and caches it
 * until the data directory generation changes. CurrentDeviceInfo copies that cache and adds the
 * application identity on each call, so a later SetAppIdentity shows up without another system
 * read. Test values, when set, bypass both. One mutex guards the identity, the test values and the
 * cache. ReadSystem runs with it held, so nothing it calls may take it again.
 */
#include "engine/platform/DeviceInfo.h"

#include "engine/log/Log.h"
#include "engine/platform/SecureRandom.h"
#include "engine/storage/AtomicWrite.h"
#include "engine/storage/DataDirectory.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <exception>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

namespace engine::platform {
namespace {

std::mutex g_mutex;
AppIdentity g_identity;
std::optional<DeviceInfo> g_testInfo;
std::optional<DeviceInfo> g_cached;
uint64_t g_cachedGeneration = 0;

// Accepts exactly 32 hex digits in either case, so an empty or cut key file fails and a new key is
// made.
bool IsKey(const std::string& s) {
  if (s.size() != 32) return false;
  for (char c : s)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

std::string CpuInfoField(const std::string& field) {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line)) {
    // A prefix match where the first hit with a colon wins, so on a machine with several
    // processors the value is the first one's.
    if (line.rfind(field, 0) != 0) continue;
    auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    auto value = line.substr(colon + 1);
    auto first = value.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : value.substr(first);
  }
  return {};
}

DeviceInfo ReadSystem() {
  DeviceInfo info;
  info.deviceKey = InstallationDeviceKey();
  utsname u{};
  if (::uname(&u) == 0) {
    info.model = std::string(u.machine) + " desktop";
    info.osVersion = std::string(u.sysname) + " " + u.release;
  }
  long pages = ::sysconf(_SC_PHYS_PAGES), pageSize = ::sysconf(_SC_PAGE_SIZE);
  // Widened before multiplying so that bytes fit; the shift turns bytes into MiB: 1048576 pages of
  // 4096 bytes give 4096.
  if (pages > 0 && pageSize > 0) info.memoryMb = static_cast<int>((static_cast<long long>(pages) * pageSize) >> 20);
  info.processorCount = static_cast<int>(std::thread::hardware_concurrency());
  info.processorType = CpuInfoField("model name");
  try {
    auto mhz = CpuInfoField("cpu MHz");
    // Text without a number makes stod throw, which leaves the frequency at 0; "2399.998" rounds
    // to 2400.
    if (!mhz.empty()) info.processorFrequencyMhz = static_cast<int>(std::lround(std::stod(mhz)));
  } catch (const std::exception&) {
  }
  return info;
}

}  // namespace

void SetAppIdentity(AppIdentity identity) {
  std::lock_guard lock(g_mutex);
  g_identity = std::move(identity);
}

DeviceInfo CurrentDeviceInfo() {
  std::lock_guard lock(g_mutex);
  DeviceInfo info;
  if (g_testInfo) return *g_testInfo;
  // Another data directory has its own key file, so a new generation forces a fresh read.
  if (!g_cached || g_cachedGeneration != DataDirectoryGeneration()) {
    g_cached = ReadSystem();
    g_cachedGeneration = DataDirectoryGeneration();
  }
  info = *g_cached;
  info.appVersion = g_identity.version;
  info.bundleId = g_identity.bundleId;
  info.installerName = g_identity.installerName;
  return info;
}

void SetDeviceInfo(std::optional<DeviceInfo> info) {
  std::lock_guard lock(g_mutex);
  g_testInfo = std::move(info);
}

DeviceInfo TestDeviceInfo() {
  DeviceInfo info;
  info.deviceKey = "0123456789abcdef0123456789abcdef";
  info.model = "Test Device";
  info.osVersion = "Test OS 1.0";
  info.memoryMb = 4096;
  info.processorCount = 8;
  info.processorFrequencyMhz = 2400;
  info.processorType = "Test CPU";
  info.appVersion = "1.0.0";
  info.bundleId = "test.bundle";
  info.installerName = "test.installer";
  return info;
}

std::string InstallationDeviceKey() {
  constexpr const char* kFile = "device-key";
  auto path = ResolveDataPath(kFile);
  try {
    bool tooLarge = false;
    if (auto text = ReadWholeFile(path, 256, tooLarge, kFile)) {
      // The stored key ends with a newline, 33 bytes in all, so trailing blanks must go before
      // IsKey checks the length.
      std::string key = *text;
      while (!key.empty() && std::isspace(static_cast<unsigned char>(key.back()))) key.pop_back();
      if (IsKey(key)) return key;
    }
    std::string key = SecureRandomHex(16);
    AtomicWriteFile(path, key + "\n", kFile);
    return key;
  } catch (const std::exception& e) {
    // Without a place to keep it the key lasts for this run only.
    Log::Warning("device key not kept: {}", e.what());
    return SecureRandomHex(16);
  }
}

}  // namespace engine::platform
