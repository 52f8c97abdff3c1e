/*
 * Runs SaveFile's static calls against real files: values are written under string keys, then read
 * back by type or untyped. The fixture-based tests share the names in kFile or pass their own, and
 * the fixture's temporary data directory gives each test an empty place to start from. Later tests
 * cover key order, whole-file replacement, deletion, the exceptions thrown by failing reads and
 * the refusal of bad file names. The last two tests leave SaveFile aside and check how the data
 * directory itself is chosen, from environment variables by default or from a path the caller
 * sets.
 */
#include "engine/storage/SaveFile.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <functional>
#include <limits>

#include "tests/engine/storage/StorageTestSupport.h"

namespace {

using engine::SaveFile;
using engine::SaveRecord;
using engine::SaveString;
using storage_test::TempDataDir;

enum class Color { Red = 1, Green = 2 };
// 200 fits uint8_t but not a signed byte, where it would turn into -56, so a round trip that
// widens through the wrong type shows up.
enum class Small : uint8_t { High = 200 };

constexpr const char* kFile = "gameData/walletData.es3";

float FloatFromBits(uint32_t bits) { return std::bit_cast<float>(bits); }

// Floats compared by their bits, so NaN payloads and -0.0 count.
template <class T>
auto Bits(const T& v) {
  // Plain == would be wrong both ways: it calls -0.0 and 0.0 equal, and a NaN that came back
  // intact unequal to itself.
  if constexpr (std::is_same_v<T, float>) {
    return std::bit_cast<uint32_t>(v);
  } else if constexpr (std::is_same_v<T, std::vector<float>>) {
    // vector's own == compares elements with float ==, so a list holding a NaN would never equal
    // itself. The bits are compared instead.
    std::vector<uint32_t> out;
    for (float f : v) out.push_back(std::bit_cast<uint32_t>(f));
    return out;
  } else {
    return v;
  }
}

class SaveFileTest : public ::testing::Test {
 protected:
  // Writes all values before reading the first, so a write that damages an earlier key is caught.
  // Keys are the prefix plus the index: five strings become string0 to string4, and later checks
  // rely on those names. Calls within one test share kFile, so their prefixes must differ.
  template <class T>
  void RoundTrip(const std::string& prefix, const std::vector<T>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) SaveFile::Write(prefix + std::to_string(i), values[i], kFile);
    for (std::size_t i = 0; i < values.size(); ++i) {
      const std::string key = prefix + std::to_string(i);
      SCOPED_TRACE(key);
      EXPECT_EQ(Bits(SaveFile::Read<T>(key, kFile)), Bits(values[i]));
      // An untyped read returns an enum as SaveEnum, not as T, so std::get<T> would not compile
      // for enum types.
      if constexpr (!std::is_enum_v<T>) {
        EXPECT_EQ(Bits(std::get<T>(SaveFile::ReadAny(key, kFile))), Bits(values[i]));
      }
    }
  }

  // googletest builds a new fixture object for each test, so this directory is set up before the
  // test body and torn down after it.
  TempDataDir _dir;
};

TEST_F(SaveFileTest, EveryTypeRoundTripsBitExact) {
  const float inf = std::numeric_limits<float>::infinity();
  // Besides the NaNs, these values strain a number format: the smallest subnormal, the largest
  // magnitude, and 1.1f, which has no exact binary form and changes if too few digits are kept.
  const std::vector<float> specials = {0.0f,          -0.0f, inf, -inf, FloatFromBits(0x7fc12345),  // quiet NaN, payload
                                       FloatFromBits(0xffa00001),                                  // signalling, negative
                                       FLT_TRUE_MIN,  -FLT_MAX, 1.1f};
  RoundTrip<int32_t>("int",{0, -1, INT32_MIN, INT32_MAX});
  RoundTrip<bool>("bool",{true, false});
  RoundTrip<float>("float",specials);
  // A null string, an empty one and the text "null" must stay three different values. The last
  // string passes its length, 3, because a constructor reading up to the first zero byte would
  // store just "a".
  RoundTrip<SaveString>("string",{std::nullopt, "", "null", "h\xc3\xa9llo", std::string("a\0b", 3)});
  RoundTrip<std::vector<int32_t>>("ints",{{}, {1, -2, INT32_MIN, INT32_MAX}});
  RoundTrip<std::vector<bool>>("bools",{{}, {true, false, true}});
  RoundTrip<std::vector<float>>("floats",{{}, specials});
  RoundTrip<std::vector<std::string>>("strings",{{}, {"", "null", "x"}});
  // -7 names no enumerator, yet it is a valid value of the underlying int and has to survive too.
  RoundTrip<Color>("color",{Color::Red, Color::Green, static_cast<Color>(-7)});
  RoundTrip<Small>("small",{Small::High});

  // A stored string that is not null can also be read as plain std::string; reading a null that
  // way throws, as a later test shows.
  EXPECT_EQ(SaveFile::Read<std::string>("string3", kFile), "h\xc3\xa9llo");
  const char* noText = nullptr;
  SaveFile::Write("fromNullPointer", noText, kFile);
  EXPECT_EQ(SaveFile::Read<SaveString>("fromNullPointer", kFile), std::nullopt);
  // color1 is the second value written, Color::Green, so the untyped read must hold its number, 2.
  EXPECT_EQ(std::get<engine::SaveEnum>(SaveFile::ReadAny("color1", kFile)).value, 2);
}

TEST_F(SaveFileTest, WriteReplacesOneKeyInPlaceAndKeepsTheOthers) {
  SaveFile::Write("coins", 10, kFile);
  SaveFile::Write("gems", 2, kFile);
  SaveFile::Write("name", "a", kFile);
  // gems was written as an int in second place. Changing its type must neither append it again nor
  // leave the old entry behind.
  SaveFile::Write("gems", true, kFile);  // another type, same place
  SaveFile::Write("level", Color::Green, kFile);

  EXPECT_EQ(SaveFile::Keys(kFile), (std::vector<std::string>{"coins", "gems", "name", "level"}));
  EXPECT_EQ(SaveFile::Read<int32_t>("coins", kFile), 10);
  EXPECT_TRUE(SaveFile::Read<bool>("gems", kFile));
  EXPECT_EQ(SaveFile::Read<std::string>("name", kFile), "a");
}

TEST_F(SaveFileTest, WriteRecordReplacesTheWholeFileInItsOrder) {
  SaveFile::Write("old", 1, kFile);
  SaveRecord record;
  // Setting zeta twice keeps its first position but takes the last value, so the order is zeta,
  // alpha, mid and zeta reads as 3. The nullptr reads back as a null string.
  record.Set("zeta", 1).Set("alpha", std::vector<float>{1.5f}).Set("mid", nullptr).Set("zeta", 3);
  SaveFile::WriteRecord(record, kFile);

  EXPECT_EQ(SaveFile::Keys(kFile), (std::vector<std::string>{"zeta", "alpha", "mid"}));
  EXPECT_FALSE(SaveFile::HasKey("old", kFile));
  EXPECT_EQ(SaveFile::Read<int32_t>("zeta", kFile), 3);
  EXPECT_EQ(SaveFile::Read<SaveString>("mid", kFile), std::nullopt);
}

TEST_F(SaveFileTest, FilesAndKeysComeAndGo) {
  const char* deep = "gameData/sub/deeper/x.es3";
  // Queries on a file that does not exist answer false or empty, unlike Read, which throws for it.
  EXPECT_FALSE(SaveFile::HasFile(deep));
  EXPECT_FALSE(SaveFile::HasKey("k", deep));
  EXPECT_TRUE(SaveFile::Keys(deep).empty());
  // None of the three folders in this path exist yet, so the write has to create them.
  SaveFile::Write("k", 1, deep);
  EXPECT_TRUE(SaveFile::HasFile(deep));
  EXPECT_TRUE(SaveFile::HasKey("k", deep));
  EXPECT_FALSE(SaveFile::HasKey("other", deep));
  SaveFile::DeleteFile(deep);
  EXPECT_FALSE(SaveFile::HasFile(deep));
  EXPECT_NO_THROW(SaveFile::DeleteFile(deep));
  // FilesUnder skips directories, so folders left empty after the delete are accepted, while a
  // leftover temporary or backup file would fail here.
  EXPECT_EQ(storage_test::FilesUnder(_dir.Path()), std::set<std::string>{});
}

// Turns an exception type into a value that the case table can store. The pointer form of
// dynamic_cast gives null on a mismatch instead of throwing, and types derived from E are accepted
// as well.
template <class E>
std::function<bool(const std::exception&)> Is() {
  return [](const std::exception& e) { return dynamic_cast<const E*>(&e) != nullptr; };
}

TEST_F(SaveFileTest, StrictReadsNameWhatIsWrong) {
  SaveFile::Write("coins", 5, kFile);
  SaveFile::Write("color", Color::Red, kFile);
  SaveFile::Write("nothing", nullptr, kFile);
  SaveFile::Write("ratio", 0.5f, kFile);

  // One failing read: the call, a test of the exception's type, and the pieces of text its message
  // must contain. For the int read as bool, that means the key, the file and both type names.
  struct Case {
    const char* name;
    std::function<void()> read;
    std::function<bool(const std::exception&)> isExpected;
    std::vector<std::string> mentions;
  };
  const std::vector<Case> cases = {
      {"missing file", [] { SaveFile::Read<int32_t>("coins", "gameData/none.es3"); }, Is<engine::SaveFileNotFound>(),
       {"coins", "gameData/none.es3"}},
      {"missing file, untyped", [] { SaveFile::ReadAny("coins", "none.es3"); }, Is<engine::SaveFileNotFound>(),
       {"none.es3"}},
      {"missing key", [] { SaveFile::Read<int32_t>("gold", kFile); }, Is<engine::SaveKeyNotFound>(),
       {"gold", kFile}},
      {"int read as bool", [] { SaveFile::Read<bool>("coins", kFile); }, Is<engine::SaveTypeMismatch>(),
       {"coins", kFile, "int32", "bool"}},
      {"int read as enum", [] { SaveFile::Read<Color>("coins", kFile); }, Is<engine::SaveTypeMismatch>(),
       {"coins", "enum"}},
      {"enum read as int", [] { SaveFile::Read<int32_t>("color", kFile); }, Is<engine::SaveTypeMismatch>(),
       {"color", "enum", "int32"}},
      {"null read as string", [] { SaveFile::Read<std::string>("nothing", kFile); }, Is<engine::SaveTypeMismatch>(),
       {"nothing", "null"}},
      {"float read as float list", [] { SaveFile::Read<std::vector<float>>("ratio", kFile); },
       Is<engine::SaveTypeMismatch>(), {"ratio", "float32"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.read();
      // Reached when the read returned normally. The failure is recorded and the loop goes on to
      // the next case.
      ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
      EXPECT_TRUE(c.isExpected(e)) << e.what();
      // Each specific exception must also derive from SaveFileError, so callers can catch every
      // case here through that one base.
      EXPECT_TRUE(dynamic_cast<const engine::SaveFileError*>(&e));
      for (const auto& m : c.mentions) EXPECT_NE(std::string(e.what()).find(m), std::string::npos) << e.what();
    }
  }
}

TEST_F(SaveFileTest, NamesThatCouldLeaveTheDataDirectoryAreRejected) {
  // The rule is stricter than staying inside: a/../b.es3 would normalise to b.es3 within the
  // directory and is still refused. "gameData/" ends without a file name, and the last entry hides
  // a zero byte.
  const std::vector<std::string> names = {"",  "/etc/passwd", "../x.es3", "gameData/../../x.es3", "a/../b.es3",
                                          "..", "gameData/",   ".",        std::string("a\0b", 3)};
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    // Even the queries throw for a bad name; false is kept for a valid name with no file.
    EXPECT_THROW(SaveFile::HasFile(name), engine::InvalidDataPath);
    EXPECT_THROW(SaveFile::HasKey("k", name), engine::InvalidDataPath);
    EXPECT_THROW(SaveFile::Read<int32_t>("k", name), engine::InvalidDataPath);
    EXPECT_THROW(SaveFile::Write("k", 1, name), engine::InvalidDataPath);
    EXPECT_THROW(SaveFile::WriteRecord(SaveRecord{}, name), engine::InvalidDataPath);
    EXPECT_THROW(SaveFile::DeleteFile(name), engine::InvalidDataPath);
  }
  // Shows that the refused writes left nothing behind, neither inside the directory nor in its
  // parent, which is where ../x.es3 and gameData/../../x.es3 both point.
  EXPECT_TRUE(storage_test::FilesUnder(_dir.Path()).empty());
  EXPECT_FALSE(std::filesystem::exists(_dir.Path().parent_path() / "x.es3"));
}

TEST(DataDirectoryTest, DefaultFollowsXdgThenHome) {
  struct Case {
    const char* xdg;  // nullptr: unset
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"/xdg", "/xdg/forgerun"},
      {nullptr, "/home/u/.local/share/forgerun"},
      {"", "/home/u/.local/share/forgerun"},
      {"relative/dir", "/home/u/.local/share/forgerun"},  // XDG says relative values are ignored
  };
  // Copies the value, because the pointer from getenv may stop being valid once setenv runs. Unset
  // becomes nullopt, which keeps it apart from set but empty.
  auto saved = [](const char* name) { const char* v = std::getenv(name); return v ? std::optional<std::string>(v) : std::nullopt; };
  // Also used in the loop to apply each case, since it can both set and unset a variable. The
  // environment belongs to the whole process, so the old values must go back before other tests
  // run.
  auto restore = [](const char* name, const std::optional<std::string>& v) {
    if (v) setenv(name, v->c_str(), 1);
    else unsetenv(name);
  };
  const auto oldXdg = saved("XDG_DATA_HOME"), oldHome = saved("HOME");
  setenv("HOME", "/home/u", 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
    restore("XDG_DATA_HOME", c.xdg ? std::optional<std::string>(c.xdg) : std::nullopt);
    EXPECT_EQ(engine::DefaultDataDirectory(), std::filesystem::path(c.expected));
  }
  restore("XDG_DATA_HOME", oldXdg);
  restore("HOME", oldHome);
}

TEST(DataDirectoryTest, SetPathIsMadeAbsolute) {
  TempDataDir dir;
  auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  // The relative path must be bound to the working directory at this call. If it were resolved at
  // first use, the checks below would see the restored directory and get the wrong parent.
  engine::SetDataDirectory("saves");
  std::filesystem::current_path(cwd);
  EXPECT_EQ(engine::DataDirectory(), dir.Path() / "saves");
  EXPECT_EQ(engine::ResolveDataPath("gameData/a.es3"), dir.Path() / "saves" / "gameData" / "a.es3");
}

}  // namespace
