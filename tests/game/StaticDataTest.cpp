/*
 * Checks that the static data service turns JSON assets into typed configs, and how it answers
 * when an asset is malformed, doubled or absent. Each test creates a harness first, because that
 * registers the shipped assets, then changes the registered set if it needs to, and only then
 * creates the service under test. A malformed or absent asset shows as a null pointer or a missing
 * map entry. The log tells the two apart: one error for a malformed asset, none for an absent one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "1CodeBase/StaticData/StaticDataService.h"
#include "Assets/StaticData/StaticDataAssets.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "harness/GameHarness.h"

namespace {

using namespace _1CodeBase::StaticData;
using forgerun::testing::GameHarness;

TEST(StaticData, TheShippedAssetsLoadWhole) {
  GameHarness game;  // registers the built-in resources
  StaticDataService data;

  // Pointers that are read further on are asserted, so a missing asset ends the test instead of
  // crashing it.
  ASSERT_NE(data.PlayerConfig(), nullptr);
  ASSERT_NE(data.IncomeConfig(), nullptr);
  EXPECT_GT(data.IncomeConfig()->CoinsAmountPerEnemyLevel, 0);
  EXPECT_NE(data.DailyCalendarConfig(), nullptr);
  ASSERT_NE(data.MetaLayerConfig(), nullptr);
  EXPECT_FALSE(data.MetaLayerConfig()->CagesIncomes.empty());
  ASSERT_NE(data.FinishConfig(), nullptr);
  EXPECT_GE(data.FinishConfig()->RowsHealth.size(), 10u);
  EXPECT_GE(data.FinishConfig()->RowsCoins.size(), 10u);
  ASSERT_NE(data.MergeTableConfig(), nullptr);
  EXPECT_FALSE(data.MergeTableConfig()->NextLevelThreshold.empty());

  // Books are built for levels 1..N, so the levels must run from 1 without gaps.
  const auto& books = data.EnchantmentBookConfigs();
  ASSERT_GE(books.size(), 3u);
  // Counts along with the map's ascending levels. Levels 1, 2, 4 would fail at the third entry,
  // where 4 meets an expected 3.
  int32_t expected = 1;
  for (const auto& [level, book] : books) {
    EXPECT_EQ(level, expected++);
    // The map key and the book's own field have to agree, as either may be used to look a book up.
    EXPECT_EQ(book->Level, level);
    EXPECT_GE(book->LevelsToUnlock, 1);
    // The books screen shows the pictures the book names.
    for (const std::string& key : {book->UnlockedIcon, book->LockedIcon})
      EXPECT_NE(dynamic_cast<engine::Sprite*>(engine::AssetCatalogue::Instance().LoadNow(key)), nullptr)
          << "book " << level << " names the picture '" << key << "'";
  }

  for (int32_t level = 1; level <= 10; ++level) {
    const EnemyStaticData* enemy = data.ForEnemy(level);
    ASSERT_NE(enemy, nullptr) << "enemy level " << level;
    EXPECT_GT(enemy->Health, 0);
  }
  // A level without an asset gives null, so callers have to check the result.
  EXPECT_EQ(data.ForEnemy(99), nullptr);
  // Looks at lines of every level, not just errors, so a mere warning about a shipped asset fails
  // too.
  EXPECT_TRUE(game.LogSink().Lines().empty()) << game.LogSink().Lines().front().text;
}

// A broken asset is reported with its file and field, and then counts as missing.
TEST(StaticData, AMalformedAssetIsLoggedAndTreatedAsMissing) {
  struct Case {
    std::string path;
    std::string json;
    std::string logged;  // what the error line must name besides the file
    std::function<bool(const StaticDataService&)> missing;
  };
  const auto finishMissing = [](const StaticDataService& d) { return d.FinishConfig() == nullptr; };
  // Relies on no shipped book having level 7; one there would make the count 1 even with the
  // broken asset refused.
  const auto bookMissing = [](const StaticDataService& d) { return d.EnchantmentBookConfigs().count(7) == 0; };
  // The fields of a valid book without the enclosing braces, so that a case can append one bad
  // field and be sure that this field alone is at fault.
  const std::string book =
      R"("Rarity": 0, "Level": 7, "LevelsToUnlock": 2, "BaseEffectMultiplier": 1.5, "EffectMultiplierStep": 0.1,
         "BaseUpgradePrice": 10, "UpgradePriceStep": 5)";
  // Each entry breaks one rule: valid syntax, an object at the top, required keys present, no
  // unknown keys, right types, and values in range. For example, 3000000000 is valid JSON but
  // exceeds the int32 limit of 2147483647, and 1e400 exceeds even a double, whose limit is about
  // 1.8e308. Faults inside an array are named with their index, as in RowsHealth[1].
  const std::vector<Case> cases = {
      {"StaticData/FinishConfig", R"({"RowsHealth": [1, 2], "RowsCoins": [1})", "not valid JSON", finishMissing},
      {"StaticData/FinishConfig", R"({"RowsHealth": [1, "two"], "RowsCoins": [1, 2]})", "\"RowsHealth[1]\"",
       finishMissing},
      {"StaticData/FinishConfig", R"({"RowsHealth": [1, 2]})", "\"RowsCoins\" is missing", finishMissing},
      {"StaticData/FinishConfig", R"({"RowsHealth": [1], "RowsCoins": [1], "RowHealth": [2]})", "\"RowHealth\"",
       finishMissing},
      {"StaticData/FinishConfig", R"({"RowsHealth": [3000000000], "RowsCoins": [1]})", "\"RowsHealth[0]\"",
       finishMissing},
      {"StaticData/FinishConfig", R"([1, 2, 3])", "must be a JSON object", finishMissing},
      // A number beyond double range fails inside the JSON parser itself.
      {"StaticData/FinishConfig", R"({"RowsHealth": [1, 1e400], "RowsCoins": [1]})", "\"RowsHealth[1]\"",
       finishMissing},
      {"StaticData/EnchantmentBooks/Broken",
       R"({"Rarity": 0, "Level": 7, "LevelsToUnlock": 2, "EffectType": "Damage", "BaseEffectMultiplier": -1e400})",
       "\"BaseEffectMultiplier\"", bookMissing},
      {"StaticData/MergeTableConfig", R"({"NextLevelThreshold": []})", "\"NextLevelThreshold\"",
       [](const StaticDataService& d) { return d.MergeTableConfig() == nullptr; }},
      {"StaticData/PlayerConfig", R"({"InitialPlayerPosition": [0, 1]})", "\"InitialPlayerPosition\"",
       [](const StaticDataService& d) { return d.PlayerConfig() == nullptr; }},
      {"StaticData/IncomeConfig", R"({"CoinsAmountPerEnemyLevel": 2.5})", "\"CoinsAmountPerEnemyLevel\"",
       [](const StaticDataService& d) { return d.IncomeConfig() == nullptr; }},
      {"StaticData/EnchantmentBooks/Broken", "{" + book + R"(, "EffectType": "Speed"})", "\"EffectType\"", bookMissing},
      {"StaticData/EnchantmentBooks/Broken", R"({"Rarity": 0, "Level": 7, "LevelsToUnlock": 0, "EffectType": "Damage",
         "BaseEffectMultiplier": 1.5, "EffectMultiplierStep": 0.1, "BaseUpgradePrice": 10, "UpgradePriceStep": 5})",
       "\"LevelsToUnlock\"", bookMissing},
      {"StaticData/EnchantmentBooks/Broken", "{" + book + R"(, "EffectType": "Damage", "Prefab": 3})", "\"Prefab\"",
       bookMissing},
      {"StaticData/Enemies/Broken", R"({"Level": 77, "Health": "lots"})", "\"Health\"",
       [](const StaticDataService& d) { return d.ForEnemy(77) == nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " " + c.json);
    // A new harness per case: the check for exactly one error would fail if, say, a broken
    // FinishConfig were still registered when the book cases run.
    GameHarness game;
    // Replaces the shipped asset where the path is already taken, as with FinishConfig; the Broken
    // paths add an asset beside the shipped ones.
    Assets::RegisterStaticDataAsset(c.path, c.json);
    StaticDataService data;
    EXPECT_TRUE(c.missing(data));
    const auto errors = game.Errors();
    // Exactly one, so a broken asset must neither be reported twice nor set off errors about the
    // others.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.path + ".json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.logged), std::string::npos) << errors[0];
  }
}

// The counterpart to the refused books: level 40 leaves a gap after the shipped levels, and the
// service accepts it. That levels run without gaps is a rule for the shipped assets, not one the
// loader enforces.
TEST(StaticData, AWellFormedExtraBookJoinsTheMapByItsLevel) {
  GameHarness game;
  Assets::RegisterStaticDataAsset("StaticData/EnchantmentBooks/Extra",
                                  R"({"Rarity": 1, "Level": 40, "LevelsToUnlock": 2, "EffectType": "Health",
                                      "BaseEffectMultiplier": 2, "EffectMultiplierStep": 0.5,
                                      "BaseUpgradePrice": 10, "UpgradePriceStep": 5, "LockedIcon": "Icons/Locked"})");
  StaticDataService data;
  ASSERT_EQ(data.EnchantmentBookConfigs().count(40), 1u);
  const EnchantmentBookStaticData& book = *data.EnchantmentBookConfigs().at(40);
  EXPECT_EQ(book.EffectType, EffectType::Health);
  // Written as the integer 2 in the JSON: a whole number is accepted for a float field, while a
  // fraction such as 2.5 is refused for an integer one.
  EXPECT_EQ(book.BaseEffectMultiplier, 2.0f);
  EXPECT_EQ(book.LockedIcon, "Icons/Locked");
  // The JSON has no Prefab key, and the book loads all the same: the key is optional, though a
  // value of the wrong type is refused.
  EXPECT_EQ(book.Prefab, "");
}

TEST(StaticData, ASecondAssetOfALevelIsReportedAndLeftOut) {
  GameHarness game;
  StaticDataService shipped;
  // Read before the rival asset is registered, so it is the shipped value that the second service
  // must still return.
  const int32_t health = shipped.ForEnemy(3)->Health;
  Assets::RegisterStaticDataAsset("StaticData/Enemies/Enemy_99", R"({"Level": 3, "Health": 1})");
  StaticDataService data;
  // The asset already holding level 3 wins; the rival's health of 1 must not replace it.
  EXPECT_EQ(data.ForEnemy(3)->Health, health);
  ASSERT_EQ(game.Errors().size(), 1u);
  EXPECT_NE(game.Errors()[0].find("Enemy_99"), std::string::npos);
}

TEST(StaticData, AMissingSingleAssetIsNull) {
  GameHarness game;
  // Has to follow the harness, which would otherwise register the shipped assets again.
  engine::Resources::Clear();
  StaticDataService data;
  EXPECT_EQ(data.PlayerConfig(), nullptr);
  EXPECT_EQ(data.FinishConfig(), nullptr);
  EXPECT_TRUE(data.EnchantmentBookConfigs().empty());
  EXPECT_EQ(data.ForEnemy(1), nullptr);
  // Absence is not an error for the service, so code that needs a config has to test for null
  // itself.
  EXPECT_TRUE(game.Errors().empty());
}

}  // namespace
