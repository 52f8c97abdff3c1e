/*
 * Pins how typed preferences behave in memory and on disk. Setters and deletes change values held
 * in memory, Save writes them out, and setting the data directory again drops what is in memory
 * and reads the file afresh. Most tests follow that path of set, save, reload and get in a
 * temporary directory. The rest put a damaged, unreadable or blocked file in the way and check
 * what is kept and what may be overwritten.
 */
#include "engine/storage/Preferences.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include "engine/storage/AtomicWrite.h"
#include "engine/storage/SaveErrors.h"
#include "tests/engine/storage/StorageTestSupport.h"

namespace {

using engine::Preferences;
using storage_test::TempDataDir;

class PreferencesTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return _dir.Path() / Preferences::kFileName; }
  // Forces a reload from disk, as a restart would.
  void Reload() { engine::SetDataDirectory(_dir.Path()); }

  TempDataDir _dir;
};

TEST_F(PreferencesTest, MissingKeysAndOtherTypesYieldTheDefault) {
  EXPECT_EQ(Preferences::GetInt("volume", 7), 7);
  EXPECT_EQ(Preferences::GetString("name", "anon"), "anon");
  EXPECT_FALSE(Preferences::HasKey("volume"));

  Preferences::SetInt("volume", 3);
  EXPECT_TRUE(Preferences::HasKey("volume"));
  EXPECT_EQ(Preferences::GetInt("volume", 7), 3);
  // No conversion between types: the stored int 3 does not read as 3.0f, the caller's default
  // comes back.
  EXPECT_EQ(Preferences::GetFloat("volume", 0.25f), 0.25f);
  EXPECT_EQ(Preferences::GetString("volume", "d"), "d");

  Preferences::SetString("volume", "loud");  // a set replaces the type too
  EXPECT_EQ(Preferences::GetInt("volume", 7), 7);
  EXPECT_EQ(Preferences::GetString("volume"), "loud");
}

TEST_F(PreferencesTest, SavedKeysSurviveAReloadExactly) {
  // A NaN with its own payload bits. It is compared by bit pattern after the reload because NaN
  // never equals itself, and -0.0f likewise because it compares equal to 0.0f.
  const float nan = std::bit_cast<float>(0x7fc0beefu);
  Preferences::SetInt("min", INT32_MIN);
  Preferences::SetFloat("nan", nan);
  Preferences::SetFloat("negZero", -0.0f);
  Preferences::SetFloat("inf", std::numeric_limits<float>::infinity());
  Preferences::SetString("name", "\"quoted\" \xc3\xa9\n");
  Preferences::SetString("empty", "");
  Preferences::Save();
  Reload();

  EXPECT_EQ(Preferences::GetInt("min"), INT32_MIN);
  EXPECT_EQ(std::bit_cast<uint32_t>(Preferences::GetFloat("nan")), 0x7fc0beefu);
  EXPECT_EQ(std::bit_cast<uint32_t>(Preferences::GetFloat("negZero")), 0x80000000u);
  EXPECT_EQ(Preferences::GetFloat("inf"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(Preferences::GetString("name"), "\"quoted\" \xc3\xa9\n");
  // A stored empty string must still count as present, which HasKey can tell.
  EXPECT_TRUE(Preferences::HasKey("empty"));
  EXPECT_EQ(Preferences::LoadProblem(), std::nullopt);
}

TEST_F(PreferencesTest, ChangesStayInMemoryUntilSave) {
  Preferences::SetInt("a", 1);
  Preferences::Save();
  Preferences::SetInt("a", 2);
  Preferences::SetInt("b", 3);
  EXPECT_EQ(Preferences::GetInt("a"), 2);
  Reload();
  EXPECT_EQ(Preferences::GetInt("a"), 1);
  EXPECT_FALSE(Preferences::HasKey("b"));
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAllReachTheFileOnSave) {
  Preferences::SetInt("a", 1);
  Preferences::SetInt("b", 2);
  Preferences::SetInt("c", 3);
  Preferences::Save();
  Preferences::DeleteKey("b");
  // Deleting a key that does not exist is allowed and changes nothing.
  Preferences::DeleteKey("missing");
  EXPECT_FALSE(Preferences::HasKey("b"));
  Preferences::Save();
  Reload();
  EXPECT_TRUE(Preferences::HasKey("a"));
  EXPECT_FALSE(Preferences::HasKey("b"));

  Preferences::DeleteAll();
  EXPECT_FALSE(Preferences::HasKey("a"));
  Preferences::Save();
  Reload();
  EXPECT_FALSE(Preferences::HasKey("a"));
  EXPECT_FALSE(Preferences::HasKey("c"));
}

TEST_F(PreferencesTest, EachDataDirectoryHasItsOwnPreferences) {
  Preferences::SetString("who", "first");
  Preferences::Save();
  {
    TempDataDir other;  // switches the data directory
    EXPECT_FALSE(Preferences::HasKey("who"));
    Preferences::SetString("who", "second");
    Preferences::Save();
    EXPECT_EQ(Preferences::GetString("who"), "second");
  }
  // Points the data directory back at the fixture's own folder, where "first" was saved.
  Reload();
  EXPECT_EQ(Preferences::GetString("who"), "first");
}

TEST_F(PreferencesTest, ADamagedFileReadsAsEmptyAndIsKeptUntilASaveWithChanges) {
  // One bad entry discards the whole file: in the truncated case "a" is complete, yet it reads as
  // missing. An int must fit 32 bits, and 2147483648 is one above the maximum. A float is stored
  // as eight hex digits of its bit pattern, so "3f80" is too short and "3f80000g" has a bad digit.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"garbage", "\x01\x02 not json"},
      {"truncated", R"({"a": {"int": 1}, "b": {"int")"},
      {"not an object", "[1, 2]"},
      {"untyped value", R"({"a": 5})"},
      {"two types", R"({"a": {"int": 1, "string": "x"}})"},
      {"unknown type", R"({"a": {"double": 1.0}})"},
      {"int as text", R"({"a": {"int": "1"}})"},
      {"int out of range", R"({"a": {"int": 2147483648}})"},
      {"short float pattern", R"({"a": {"float": "3f80"}})"},
      {"float not hex", R"({"a": {"float": "3f80000g"}})"},
      {"trailing text", R"({"a": {"int": 1}} x)"},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    storage_test::WriteBytes(File(), bytes);
    Reload();
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_EQ(Preferences::GetInt("a", -1), -1);
    EXPECT_TRUE(Preferences::LoadProblem().has_value());
    Preferences::Save();  // nothing changed: nothing written
    EXPECT_EQ(storage_test::ReadBytes(File()), bytes);
  }
  // A real change lifts the protection: this save replaces the damaged file, and the next load
  // reports no problem.
  Preferences::SetInt("a", 9);
  Preferences::Save();
  Reload();
  EXPECT_EQ(Preferences::GetInt("a"), 9);
  EXPECT_EQ(Preferences::LoadProblem(), std::nullopt);
}

// A file the system would not let us read may hold good settings: it runs on defaults, and no save
// of this data directory writes over it (the changes stay in memory).
TEST_F(PreferencesTest, AnUnreadableFileIsNeverSavedOver) {
  Preferences::SetInt("rated", 1);
  Preferences::Save();
  const std::string saved = storage_test::ReadBytes(File());
  engine::SetReadFaultForTesting([](const std::filesystem::path&) { return std::make_error_code(std::errc::io_error); });
  Reload();
  // This get comes before the fault is lifted, so the load has certainly run into it.
  EXPECT_EQ(Preferences::GetInt("rated", -1), -1);
  engine::SetReadFaultForTesting({});
  ASSERT_TRUE(Preferences::LoadProblem().has_value());
  EXPECT_NE(Preferences::LoadProblem()->find(std::make_error_code(std::errc::io_error).message()), std::string::npos);
  Preferences::SetInt("volume", 3);
  // The file could be read again by now, but the failed load is remembered and blocks saving until
  // the next reload.
  EXPECT_THROW(Preferences::Save(), engine::SaveFileIoError);
  EXPECT_EQ(Preferences::GetInt("volume"), 3);
  EXPECT_EQ(storage_test::ReadBytes(File()), saved);
  Reload();
  EXPECT_EQ(Preferences::GetInt("rated"), 1);
}

// A save stopped midway leaves its temporary file; reading the preferences clears it away.
TEST_F(PreferencesTest, ALeftoverTemporaryFileGoesWhenTheFileIsRead) {
  const auto temp = engine::AtomicTempPath(File());
  // There is no real preferences file here. If the half-written one were parsed in its place,
  // LoadProblem would report damage.
  storage_test::WriteBytes(temp, R"({"a": {"int")");
  Reload();
  EXPECT_FALSE(Preferences::HasKey("a"));
  EXPECT_FALSE(std::filesystem::exists(temp));
  EXPECT_EQ(Preferences::LoadProblem(), std::nullopt);
}

TEST_F(PreferencesTest, AFailedSaveKeepsTheChanges) {
  // A folder where the file should be makes the rename fail.
  std::filesystem::create_directories(File() / "blocker");
  Preferences::SetInt("a", 1);
  EXPECT_THROW(Preferences::Save(), engine::SaveFileIoError);
  EXPECT_EQ(Preferences::GetInt("a"), 1);
  std::filesystem::remove_all(File());
  // Nothing is set between the two saves, so a failed save must leave the changes marked as
  // unsaved, or this one would write nothing.
  Preferences::Save();
  Reload();
  EXPECT_EQ(Preferences::GetInt("a"), 1);
}

}  // namespace
