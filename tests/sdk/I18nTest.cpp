/*
 * Covers the path from the system locale to the text on screen. A locale gives a language, its
 * code is stored on the first start, and I18nManager looks keys up in the game's own table and
 * then in the base table. Each test sets its tables through the fixture's resources hook before
 * Start, because the tables are registered there. Later language changes go through SetLanguage,
 * which also refreshes the elements already shown.
 */
#include "SdkFixture.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "publisher-sdk/I18n/I18nElement.h"
#include "publisher-sdk/I18n/I18nManager.h"
#include "publisher-sdk/I18n/SystemLanguage.h"

namespace sdktest {
namespace {

using Stellkit::SystemLanguage;

void Table(const std::string& path, const std::string& json) {
  // The loader runs later than this call, so it keeps its own copy of the text.
  engine::Resources::Register(path, [json] { return std::make_shared<engine::TextAsset>(json); });
}

TEST(SystemLanguageTest, LocalesMapToTheStoredCodes) {
  struct Case {
    const char* locale;
    const char* code;
  };
  // Several languages share a code: Catalan and Basque read as ES, Ukrainian and Belarusian as RU.
  // Encoding and modifier suffixes are ignored, and a locale without a language of its own here
  // ends as EN.
  for (Case c : {Case{"ca_ES.UTF-8", "ES"}, Case{"eu_ES", "ES"}, Case{"es_MX.utf8", "ES"}, Case{"uk_UA", "RU"},
                 Case{"be_BY", "RU"}, Case{"zh_TW.UTF-8", "ZH"}, Case{"zh_CN", "ZH"}, Case{"he_IL", "IW"}, Case{"iw", "IW"},
                 Case{"id_ID", "IN"}, Case{"in", "IN"}, Case{"nb_NO.UTF-8", "NO"}, Case{"nn_NO", "NO"}, Case{"hr_HR", "SH"},
                 Case{"sr_RS@latin", "SH"}, Case{"pt_BR", "PT"}, Case{"de_AT", "DE"}, Case{"fr", "FR"}, Case{"el_GR", "EL"},
                 Case{"hi_IN", "EN"}, Case{"en_GB", "EN"}, Case{"C", "EN"}, Case{"POSIX", "EN"}, Case{"", "EN"},
                 Case{"xx_YY", "EN"}}) {
    EXPECT_EQ(Stellkit::LanguageCode(Stellkit::LanguageOfLocale(c.locale)), c.code) << c.locale;
  }
  // Both Chinese variants store ZH, so the code cannot tell them apart. The enum value has to be
  // checked.
  EXPECT_EQ(Stellkit::LanguageOfLocale("zh_HK"), SystemLanguage::ChineseTraditional);
}

class I18nTest : public SdkTest {
 protected:
  // Set in the constructor so that a test may still replace the hook before it calls Start.
  I18nTest() {
    resources = [] {
      Table("I18n/EN", R"({"Settings":"Settings","Language":"Language"})");
      // French lacks "Language" here, and the base table has it. "Settings" is in both, with
      // different texts, so the winner can be seen.
      Table("I18n/FR", R"({"Settings":"Réglages"})");
      Table("I18nBase/FR", R"({"Settings":"Paramètres","Language":"Langue"})");
    };
  }
  Stellkit::I18nManager& I18n() { return *Root().i18nManager(); }
  // A text under the root that asks for its translation when it wakes.
  engine::ui::Text& TranslatedText(const std::string& key) {
    auto& o = Root().Object().CreateChild("Label");
    auto& text = o.AddComponent<engine::ui::Text>();
    // The key has to be in place before the element is added, because the element wakes on being
    // added and takes the current text as its key.
    text.SetText(key);
    o.AddComponent<Stellkit::I18nElement>();
    return text;
  }
};

TEST_F(I18nTest, OwnEntriesWinOverTheBaseTableWhichFillsTheGaps) {
  Stellkit::SetSystemLanguage(SystemLanguage::French);
  Start();
  EXPECT_EQ(engine::Preferences::GetString("LANGUAGE1"), "FR");
  EXPECT_EQ(I18n().GetString("Settings"), "Réglages");
  EXPECT_EQ(I18n().GetString("Language"), "Langue");
  auto& text = TranslatedText("Language");
  EXPECT_EQ(text.GetText(), "Langue");
  int changes = 0;
  // The subscription is kept in a local so that it lasts through the change below.
  auto sub = I18n().onChange.Subscribe([&] { ++changes; });
  I18n().SetLanguage("EN");
  // The label shows the new text without a Step: the change reaches it within SetLanguage.
  EXPECT_EQ(text.GetText(), "Language");
  EXPECT_EQ(changes, 1);
}

TEST_F(I18nTest, TheSystemLanguageIsTakenOnTheFirstStartOnly) {
  Stellkit::SetSystemLanguage(SystemLanguage::Catalan);
  Start();
  EXPECT_EQ(engine::Preferences::GetString("LANGUAGE1"), "ES");
  I18n().SetLanguage("FR");
  Stellkit::SetSystemLanguage(SystemLanguage::German);
  // LANGUAGE1 already holds FR from the first run, so the German system language is not looked at.
  Restart();
  EXPECT_EQ(I18n().GetLanguage(), "FR");
}

TEST_F(I18nTest, AnUnknownLanguageShowsKeysAndReportsEnglish) {
  Start();
  I18n().SetLanguage("XX");
  EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "No translation table for the language \"XX\""));
  // The unknown code is stored as given, while GetLanguage answers EN.
  EXPECT_EQ(engine::Preferences::GetString("LANGUAGE1"), "XX");
  EXPECT_EQ(I18n().GetLanguage(), "EN");
  EXPECT_EQ(I18n().GetString("Settings"), "Settings");
  EXPECT_FALSE(log->Contains(engine::LogLevel::Error, "Couldn't find"));
}

TEST_F(I18nTest, AMissingKeyIsLoggedOnlyForANonEmptyTable) {
  resources = [] {
    Table("I18n/EN", R"({"Settings":"Settings"})");
    // An empty table is valid. A failed lookup in it returns the key without an error.
    Table("I18n/DE", R"({})");
  };
  Start();
  EXPECT_EQ(I18n().GetString("Close"), "Close");
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "[ZPManager.i18nManager] Couldn't find the EN translation for \"Close\""));
  // Drops the error logged for English, which would otherwise fail the last check.
  log->Clear();
  I18n().SetLanguage("DE");
  EXPECT_EQ(I18n().GetString("Close"), "Close");
  EXPECT_FALSE(log->Contains(engine::LogLevel::Error, "Couldn't find"));
}

TEST_F(I18nTest, MalformedTablesAreLoggedAndSkipped) {
  resources = [] {
    Table("I18n/EN", R"({"Settings":"Settings"})");
    // Three ways to be malformed: broken JSON, a value that is not a text, and, for the base table
    // below, an array in place of an object.
    Table("I18n/FR", R"({"Settings": )");
    Table("I18n/DE", R"({"Settings": 3})");
    Table("I18n/ES", R"({"Settings":"Ajustes"})");
    Table("I18nBase/ES", R"(["Submit"])");
  };
  Start();
  auto* tables = I18n().i18NResourcesManager.Get();
  ASSERT_NE(tables, nullptr);
  // ES stays because its own table is good; only its base table is skipped.
  EXPECT_EQ(tables->Languages(), (std::vector<std::string>{"EN", "ES"}));
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "The translation table I18n/FR is not a JSON object of texts: skipped"));
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "I18n/DE"));
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "I18nBase/ES"));
  I18n().SetLanguage("ES");
  EXPECT_EQ(I18n().GetString("Settings"), "Ajustes");
}

TEST_F(I18nTest, AnElementWithoutTextIsReportedAndAnElementGoneIsNotRefreshed) {
  Start();
  auto& bare = Root().Object().CreateChild("Bare");
  bare.AddComponent<Stellkit::I18nElement>();
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Text component not found for translation"));
  auto& text = TranslatedText("Settings");
  // Destroys the label at once, so its element must have stopped listening before the language
  // changes.
  engine::DestroyNow(text.Object());
  Step();
  I18n().SetLanguage("FR");  // must not touch the destroyed element
  EXPECT_EQ(I18n().GetString("Settings"), "Réglages");
}

}  // namespace
}  // namespace sdktest
