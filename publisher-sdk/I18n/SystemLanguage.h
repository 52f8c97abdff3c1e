#pragma once
// The device's language, as the platform reports it, and the SDK's two-letter code for it.
#include <string>

#include "engine/platform/SystemLanguage.h"

namespace Stellkit {

using SystemLanguage = engine::platform::SystemLanguage;
using engine::platform::CurrentSystemLanguage;
using engine::platform::SetSystemLanguage;

// A locale name such as "ca_ES.UTF-8", "zh_TW" or "C".
inline SystemLanguage LanguageOfLocale(const std::string& locale) {
  return engine::platform::LanguageFromLocale(locale);
}
// The code the SDK stores for a system language ("EN" for any it has no table for).
std::string LanguageCode(SystemLanguage language);

}  // namespace Stellkit
