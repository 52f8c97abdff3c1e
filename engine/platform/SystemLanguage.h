#pragma once
// The device's language. On the desktop it comes from the process locale (LC_ALL, else
// LC_MESSAGES, else LANG) through a table of locale names; tests set it directly.
#include <optional>
#include <string_view>

namespace engine::platform {

enum class SystemLanguage {
  Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, ChineseSimplified, ChineseTraditional,
  Czech, Danish, Dutch, English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hindi, Hungarian,
  Icelandic, Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian,
  Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, Unknown
};

const char* SystemLanguageName(SystemLanguage language);

// A locale name such as "pt_BR.UTF-8", "zh-Hant-TW", "sr@latin" or "nb". "C", "POSIX" and ""
// say nothing: Unknown. A language the table lacks: Unknown, with a warning naming the locale.
SystemLanguage LanguageFromLocale(std::string_view locale);

// The override when one is set, else the process locale's language.
SystemLanguage CurrentSystemLanguage();
void SetSystemLanguage(std::optional<SystemLanguage> language);

}  // namespace engine::platform
