/*
 * Maps a system language to the two-letter code under which its translations are stored and looked
 * up; several languages can share one code.
 */
#include "publisher-sdk/I18n/SystemLanguage.h"

namespace Stellkit {

std::string LanguageCode(SystemLanguage language) {
  using L = SystemLanguage;
  switch (language) {
    case L::Afrikaans: return "AF";
    case L::Arabic: return "AR";
    // Stacked cases borrow a related or widely understood language: Basque and Catalan both give
    // "ES".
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
    // "IW" here and "IN" for Indonesian are the older ISO 639 codes, now "HE" and "ID". Table
    // names must use the same spelling, or the lookup finds no table.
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
    // Covers English and every value without a case above.
    default: return "EN";
  }
}

}  // namespace Stellkit
