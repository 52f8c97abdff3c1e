/*
 * Holds the process-wide platform setting and converts it to and from text. PlatformText writes
 * the form ParsePlatform reads, so "android:33" survives a round trip.
 */
#include "engine/platform/Platform.h"

#include <charconv>

namespace engine::platform {
namespace {
PlatformSetting& Current() {
  static PlatformSetting setting;
  return setting;
}
}  // namespace

std::optional<PlatformSetting> ParsePlatform(std::string_view text) {
  if (text == "desktop") return PlatformSetting{};
  if (text == "ios") return PlatformSetting{RuntimePlatform::IPhonePlayer, 0};
  constexpr std::string_view android = "android:";
  if (!text.starts_with(android)) return std::nullopt;
  auto digits = text.substr(android.size());
  int level = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
  // The end check rejects "android:33x", where from_chars stops after 33 and reports no error. A
  // bare "android:" has no digits, and 0 or a negative level parses but fails the range.
  if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() || level < 1 || level > 1000)
    return std::nullopt;
  return PlatformSetting{RuntimePlatform::Android, level};
}

std::string PlatformText(const PlatformSetting& setting) {
  switch (setting.platform) {
    case RuntimePlatform::Desktop: return "desktop";
    case RuntimePlatform::IPhonePlayer: return "ios";
    case RuntimePlatform::Android: return "android:" + std::to_string(setting.androidApiLevel);
  }
  return "desktop";
}

const PlatformSetting& CurrentPlatform() { return Current(); }

void SetPlatform(const PlatformSetting& setting) { Current() = setting; }

std::optional<int> ReadAndroidSdkInt() {
  const auto& p = CurrentPlatform();
  // Other platforms give nullopt, so callers can tell them from an Android level.
  if (p.platform != RuntimePlatform::Android) return std::nullopt;
  return p.androidApiLevel;
}

}  // namespace engine::platform
