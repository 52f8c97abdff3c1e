#include "publisher-sdk/I18n/SystemLanguage.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>

namespace Stellkit {
namespace {

std::optional<SystemLanguage> g_override;

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

SystemLanguage LanguageOfLocale(const std::string& locale) {
  using L = SystemLanguage;
  // "language[_territory][.codeset][@modifier]"
  std::string name = Lower(locale.substr(0, locale.find_first_of(".@")));
  std::string language = name.substr(0, name.find_first_of("_-"));
  std::string territory = language.size() < name.size() ? name.substr(language.size() + 1) : "";
  if (language == "zh") {
    if (territory == "tw" || territory == "hk" || territory == "mo" || territory == "hant") return L::ChineseTraditional;
    if (territory == "cn" || territory == "sg" || territory == "hans") return L::ChineseSimplified;
    return L::Chinese;
  }
  static const std::map<std::string, L> table = {
      {"af", L::Afrikaans},  {"ar", L::Arabic},     {"eu", L::Basque},        {"be", L::Belarusian},
      {"bg", L::Bulgarian},  {"ca", L::Catalan},    {"cs", L::Czech},         {"da", L::Danish},
      {"nl", L::Dutch},      {"en", L::English},    {"et", L::Estonian},      {"fo", L::Faroese},
      {"fi", L::Finnish},    {"fr", L::French},     {"de", L::German},        {"el", L::Greek},
      {"he", L::Hebrew},     {"iw", L::Hebrew},     {"hi", L::Hindi},         {"hu", L::Hungarian},
      {"is", L::Icelandic},  {"id", L::Indonesian}, {"in", L::Indonesian},    {"it", L::Italian},
      {"ja", L::Japanese},   {"ko", L::Korean},     {"lv", L::Latvian},       {"lt", L::Lithuanian},
      {"no", L::Norwegian},  {"nb", L::Norwegian},  {"nn", L::Norwegian},     {"pl", L::Polish},
      {"pt", L::Portuguese}, {"ro", L::Romanian},   {"ru", L::Russian},       {"sh", L::SerboCroatian},
      {"hr", L::SerboCroatian}, {"sr", L::SerboCroatian}, {"bs", L::SerboCroatian}, {"sk", L::Slovak},
      {"sl", L::Slovenian},  {"es", L::Spanish},    {"sv", L::Swedish},       {"th", L::Thai},
      {"tr", L::Turkish},    {"uk", L::Ukrainian},  {"vi", L::Vietnamese}};
  auto it = table.find(language);
  return it == table.end() ? L::Unknown : it->second;
}

SystemLanguage CurrentSystemLanguage() {
  if (g_override) return *g_override;
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(variable); value && *value) return LanguageOfLocale(value);
  return SystemLanguage::Unknown;
}

void SetSystemLanguage(std::optional<SystemLanguage> language) { g_override = language; }

std::string LanguageCode(SystemLanguage language) {
  using L = SystemLanguage;
  switch (language) {
    case L::Afrikaans: return "AF";
    case L::Arabic: return "AR";
    case L::Basque:
    case L::Catalan:
    case L::Spanish: return "ES";
    case L::Belarusian:
    case L::Russian:
    case L::Ukrainian: return "RU";
    case L::Bulgarian: return "BG";
    case L::Chinese:
    case L::ChineseSimplified:
    case L::ChineseTraditional: return "ZH";
    case L::Czech: return "CS";
    case L::Danish: return "DA";
    case L::Dutch: return "NL";
    case L::Estonian: return "ET";
    case L::Faroese: return "FO";
    case L::Finnish: return "FI";
    case L::French: return "FR";
    case L::German: return "DE";
    case L::Greek: return "EL";
    case L::Hebrew: return "IW";
    case L::Hungarian: return "HU";
    case L::Icelandic: return "IS";
    case L::Indonesian: return "IN";
    case L::Italian: return "IT";
    case L::Japanese: return "JA";
    case L::Korean: return "KO";
    case L::Latvian: return "LV";
    case L::Lithuanian: return "LT";
    case L::Norwegian: return "NO";
    case L::Polish: return "PL";
    case L::Portuguese: return "PT";
    case L::Romanian: return "RO";
    case L::SerboCroatian: return "SH";
    case L::Slovak: return "SK";
    case L::Slovenian: return "SL";
    case L::Swedish: return "SV";
    case L::Thai: return "TH";
    case L::Turkish: return "TR";
    case L::Vietnamese: return "VI";
    default: return "EN";
  }
}

}  // namespace Stellkit
