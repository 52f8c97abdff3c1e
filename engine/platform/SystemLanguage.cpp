/*
 * Maps a locale name to a language value, and a language value to its name. CurrentSystemLanguage
 * takes the override if there is one, else hands the first non-empty locale variable to
 * LanguageFromLocale, which cuts off the encoding, splits language from region and searches the
 * table. Chinese takes a separate path because its script depends on the region part.
 */
#include "engine/platform/SystemLanguage.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/log/Log.h"

namespace engine::platform {
namespace {

using L = SystemLanguage;

std::optional<SystemLanguage>& Override() {
  static std::optional<SystemLanguage> language;
  return language;
}

// ISO 639 codes, old and new where both are in use (he/iw, id/in, yi/ji).
constexpr std::pair<std::string_view, SystemLanguage> kLanguages[] = {
    {"af", L::Afrikaans},  {"ar", L::Arabic},      {"eu", L::Basque},        {"be", L::Belarusian},
    {"bg", L::Bulgarian},  {"ca", L::Catalan},     {"cs", L::Czech},         {"da", L::Danish},
    {"nl", L::Dutch},      {"en", L::English},     {"et", L::Estonian},      {"fo", L::Faroese},
    {"fi", L::Finnish},    {"fr", L::French},      {"de", L::German},        {"el", L::Greek},
    {"he", L::Hebrew},     {"iw", L::Hebrew},      {"hi", L::Hindi},         {"hu", L::Hungarian},
    {"is", L::Icelandic},  {"id", L::Indonesian},  {"in", L::Indonesian},    {"it", L::Italian},
    {"ja", L::Japanese},   {"ko", L::Korean},      {"lv", L::Latvian},       {"lt", L::Lithuanian},
    {"no", L::Norwegian},  {"nb", L::Norwegian},   {"nn", L::Norwegian},     {"pl", L::Polish},
    {"pt", L::Portuguese}, {"ro", L::Romanian},    {"mo", L::Romanian},      {"ru", L::Russian},
    {"sh", L::SerboCroatian}, {"hr", L::SerboCroatian}, {"sr", L::SerboCroatian}, {"bs", L::SerboCroatian},
    {"sk", L::Slovak},     {"sl", L::Slovenian},   {"es", L::Spanish},       {"sv", L::Swedish},
    {"th", L::Thai},       {"tr", L::Turkish},     {"uk", L::Ukrainian},     {"vi", L::Vietnamese},
};

// The lambda takes unsigned char because std::tolower is undefined for negative values.
std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Traditional script: Taiwan, Hong Kong, Macau, or an explicit Hant script.
SystemLanguage Chinese(std::string_view rest) {
  // Searches the whole remainder, so "TW", "Hant" and "Hant-HK" all match wherever the part
  // stands. An empty remainder, from plain "zh", falls through to Simplified.
  std::string r = Lower(rest);
  for (std::string_view part : {"tw", "hk", "mo", "hant"})
    if (r.find(part) != std::string::npos) return L::ChineseTraditional;
  return L::ChineseSimplified;
}

}  // namespace

const char* SystemLanguageName(SystemLanguage language) {
  // Indexed by the enum's value, so the order must match SystemLanguage exactly; an enumerator
  // added in only one of the two shifts the names after it.
  static constexpr const char* kNames[] = {
      "Afrikaans", "Arabic",  "Basque",     "Belarusian", "Bulgarian", "Catalan",  "Chinese",   "ChineseSimplified",
      "ChineseTraditional",   "Czech",      "Danish",     "Dutch",     "English",  "Estonian",  "Faroese",
      "Finnish",   "French",  "German",     "Greek",      "Hebrew",    "Hindi",    "Hungarian", "Icelandic",
      "Indonesian", "Italian", "Japanese",  "Korean",     "Latvian",   "Lithuanian", "Norwegian", "Polish",
      "Portuguese", "Romanian", "Russian",  "SerboCroatian", "Slovak", "Slovenian", "Spanish", "Swedish",
      "Thai",      "Turkish", "Ukrainian",  "Vietnamese", "Unknown"};
  auto i = static_cast<std::size_t>(language);
  // Guards against values cast from outside the enum.
  return i < std::size(kNames) ? kNames[i] : "Unknown";
}

SystemLanguage LanguageFromLocale(std::string_view locale) {
  // "ll_CC.encoding@modifier" or "ll-Script-CC".
  std::string_view name = locale.substr(0, locale.find_first_of(".@"));
  // Tested after the cut, so "C.UTF-8" counts as "C", and before the table search, so these names
  // log no warning.
  if (name.empty() || name == "C" || name == "POSIX") return L::Unknown;
  // For "pt_BR.UTF-8" the name is "pt_BR" and the split 2, giving "pt" and "BR".
  auto split = name.find_first_of("_-");
  std::string language = Lower(name.substr(0, split));
  // Without a separator the split is npos, and npos + 1 would wrap to 0 and return the language
  // itself as the remainder.
  std::string_view rest = split == std::string_view::npos ? std::string_view{} : name.substr(split + 1);
  if (language == "zh") return Chinese(rest);
  // An exact match against the lower-cased code, so table keys must be lower case.
  for (const auto& [code, value] : kLanguages)
    if (code == language) return value;
  Log::Warning("System language: no language known for the locale \"{}\"; using Unknown", locale);
  return L::Unknown;
}

SystemLanguage CurrentSystemLanguage() {
  // An override of Unknown still counts as set and hides the locale.
  if (Override()) return *Override();
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // The first non-empty variable decides even when it yields Unknown: LC_ALL=C wins over
    // LANG=fr_FR. An empty one counts as unset.
    if (value && *value) return LanguageFromLocale(value);
  }
  return L::Unknown;
}

// nullopt removes the override.
void SetSystemLanguage(std::optional<SystemLanguage> language) { Override() = language; }

}  // namespace engine::platform
