#pragma once
// The device's language, read from the process locale (LC_ALL, else LC_MESSAGES, else LANG), and
// the SDK's two-letter code for it.
#include <optional>
#include <string>

namespace Stellkit {

enum class SystemLanguage {
  Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, ChineseSimplified, ChineseTraditional,
  Czech, Danish, Dutch, English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hindi, Hungarian,
  Icelandic, Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese,
  Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese,
  Unknown
};

// A locale name such as "ca_ES.UTF-8", "zh_TW" or "C".
SystemLanguage LanguageOfLocale(const std::string& locale);
SystemLanguage CurrentSystemLanguage();
// Tests fix the system language (nullopt: the locale's again).
void SetSystemLanguage(std::optional<SystemLanguage> language);
// The code the SDK stores for a system language ("EN" for any it has no table for).
std::string LanguageCode(SystemLanguage language);

}  // namespace Stellkit
