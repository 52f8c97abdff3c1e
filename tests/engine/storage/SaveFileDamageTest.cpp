/*
 * Pins the binary save format and checks that damage is reported as SaveFileDamaged, without a
 * crash, a huge allocation or an overwritten file. A small byte builder produces files by hand,
 * and a record with many value kinds supplies valid bytes to cut and mutate. Those bytes go
 * straight through SaveRecord::Decode and, in some tests, through SaveFile on disk as well. The
 * memory test decodes in a forked child, because the address space limit it sets would otherwise
 * stay on the test process.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "engine/storage/SaveFile.h"
#include "tests/engine/storage/StorageTestSupport.h"

namespace {

using engine::SaveFile;
using engine::SaveFileDamaged;
using engine::SaveRecord;

constexpr const char* kFile = "gameData/mergeTableData.es3";

// Builds files byte by byte, independently of the encoder, so the format itself is pinned.
struct Bytes {
  std::string b;
  Bytes& U8(uint8_t v) {
    b.push_back(static_cast<char>(v));
    return *this;
  }
  // Lowest byte first, whatever the machine's own order: 1 becomes 01 00 00 00.
  Bytes& U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
  // A length in bytes, then the text with no terminator, so an empty string is four zero bytes.
  Bytes& Str(std::string_view s) {
    U32(static_cast<uint32_t>(s.size()));
    b.append(s);
    return *this;
  }
  Bytes& Raw(std::string_view s) {
    b.append(s);
    return *this;
  }
  // Magic, format version 1 and the number of keys. The caller must then append exactly that many
  // entries, each a key, a tag byte and a value.
  Bytes& Header(uint32_t count) { return Raw("FRSV").U32(1).U32(count); }
};

// Ten keys covering scalars, null, an enum and four kinds of list, with awkward values such as
// -0.0f, NaN and an empty string among them.
SaveRecord FullRecord() {
  SaveRecord r;
  r.Set("coins", 1234)
      .Set("sound", true)
      .Set("speed", -0.0f)
      .Set("name", "Ann")
      .Set("none", nullptr)
      .Set("ints", std::vector<int32_t>{1, 2, 3})
      .Set("bools", std::vector<bool>{true, false})
      .Set("floats", std::vector<float>{1.5f, std::numeric_limits<float>::quiet_NaN()})
      .Set("names", std::vector<std::string>{"a", ""})
      .SetValue("level", engine::SaveEnum{3});
  return r;
}

TEST(SaveFormatTest, HandBuiltFileReadsAsDocumented) {
  // Tags 0x01 to 0x04 mark int, bool, float and string. A list's tag adds 0x10 to its element's
  // tag, and each element repeats its own: 0x14, a count of 2, then 0x04 before each string.
  // 0xff800000 is the bit pattern of negative infinity.
  auto file = Bytes()
                  .Header(4)
                  .Str("coins").U8(0x01).U32(static_cast<uint32_t>(-5))
                  .Str("on").U8(0x02).U8(1)
                  .Str("f").U8(0x03).U32(0xff800000)
                  .Str("list").U8(0x14).U32(2).U8(0x04).Str("x").U8(0x04).Str("")
                  .b;
  auto record = SaveRecord::Decode(file, "t");
  EXPECT_EQ(record.Keys(), (std::vector<std::string>{"coins", "on", "f", "list"}));
  EXPECT_EQ(std::get<int32_t>(*record.Find("coins")), -5);
  EXPECT_EQ(std::get<float>(*record.Find("f")), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(std::get<std::vector<std::string>>(*record.Find("list")), (std::vector<std::string>{"x", ""}));
  // Encoding keeps the key order, so the same bytes come back.
  EXPECT_EQ(record.Encode(), file);
}

struct DamageCase {
  const char* name;
  std::string bytes;
};

std::vector<DamageCase> DamageCases() {
  const std::string valid = FullRecord().Encode();
  // Starts a file with one key "k" and lets the case append its tag and value. The finished bytes
  // are returned by value, since the builder is a temporary.
  auto one = [](auto&& fill) { return fill(Bytes().Header(1).Str("k")).b; };
  // The built cases keep the rest of the file plausible, so the intended check does the refusing.
  // In "float in an int list" the bad element follows a valid int and the count of 2 is right,
  // leaving just the second tag wrong. The absurd cases claim far more data than follows.
  return {
      {"empty", ""},
      {"garbage", "this is not a save file at all"},
      {"json", R"({"coins": 5})"},
      {"bad magic", Bytes().Raw("FRSX").U32(1).U32(0).b},
      {"unknown version", Bytes().Raw("FRSV").U32(2).U32(0).b},
      {"truncated in the middle", valid.substr(0, valid.size() / 2)},
      {"truncated by one byte", valid.substr(0, valid.size() - 1)},
      {"trailing byte", valid + '\0'},
      {"unknown tag", one([](Bytes& b) { return b.U8(0x07).U32(0); })},
      {"unknown list tag", one([](Bytes& b) { return b.U8(0x15).U32(0); })},
      {"bool byte 2", one([](Bytes& b) { return b.U8(0x02).U8(2); })},
      {"bool list element 255", one([](Bytes& b) { return b.U8(0x12).U32(1).U8(0x02).U8(255); })},
      {"float in an int list", one([](Bytes& b) { return b.U8(0x11).U32(2).U8(0x01).U32(7).U8(0x03).U32(0); })},
      {"null in a string list", one([](Bytes& b) { return b.U8(0x14).U32(1).U8(0x05); })},
      {"duplicate key", Bytes().Header(2).Str("k").U8(0x01).U32(1).Str("k").U8(0x01).U32(2).b},
      {"absurd key count", Bytes().Header(0xffffffff).Str("k").U8(0x01).U32(1).b},
      {"absurd key length", Bytes().Header(1).U32(0xfffffff0).Raw("k").U8(0x01).U32(1).b},
      {"absurd string length", one([](Bytes& b) { return b.U8(0x04).U32(0x7fffffff).Raw("abc"); })},
      {"absurd list count", one([](Bytes& b) { return b.U8(0x13).U32(0x7fffffff).U8(0x03).U32(0); })},
      {"absurd string list count", one([](Bytes& b) { return b.U8(0x14).U32(0x40000000).U8(0x04).Str(""); })},
  };
}

class SaveFileDamageTest : public ::testing::Test {
 protected:
  storage_test::TempDataDir _dir;
};

TEST_F(SaveFileDamageTest, DamagedFilesThrowAndAreNeverOverwrittenByAKeyWrite) {
  const auto path = _dir.Path() / kFile;
  for (const auto& c : DamageCases()) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(SaveRecord::Decode(c.bytes, kFile), SaveFileDamaged);
    storage_test::WriteBytes(path, c.bytes);
    // Caught by hand, not with EXPECT_THROW, so the error can be checked for naming the file.
    try {
      SaveFile::HasKey("k", kFile);
      ADD_FAILURE() << "HasKey did not throw";
    } catch (const SaveFileDamaged& e) {
      EXPECT_EQ(e.File(), kFile);
      EXPECT_NE(std::string(e.what()).find(kFile), std::string::npos);
    }
    EXPECT_THROW(SaveFile::Read<int32_t>("k", kFile), SaveFileDamaged);
    EXPECT_THROW(SaveFile::ReadAny("k", kFile), SaveFileDamaged);
    EXPECT_THROW(SaveFile::Keys(kFile), SaveFileDamaged);
    // Writing one key has to read the existing record to keep the other keys, so it fails before
    // touching the file.
    EXPECT_THROW(SaveFile::Write("k", 1, kFile), SaveFileDamaged);
    EXPECT_TRUE(SaveFile::HasFile(kFile));
    EXPECT_EQ(storage_test::ReadBytes(path), c.bytes);
  }
  // The whole-record write does not read the old file, so it is the way out of a damaged one.
  SaveFile::WriteRecord(SaveRecord().Set("k", 1), kFile);
  EXPECT_EQ(SaveFile::Read<int32_t>("k", kFile), 1);
}

TEST_F(SaveFileDamageTest, EveryProperPrefixOfAValidFileIsDamaged) {
  const std::string valid = FullRecord().Encode();
  // Covers the empty file up to one byte short. A cut exactly between two entries is still
  // noticed, because the header promises more keys.
  for (std::size_t n = 0; n < valid.size(); ++n)
    EXPECT_THROW(SaveRecord::Decode(std::string_view(valid).substr(0, n), kFile), SaveFileDamaged) << n;
}

// Each absurd length must be refused before anything of that size is allocated: in a child with a
// capped address space, reserving first would fail with bad_alloc instead of reporting damage.
TEST_F(SaveFileDamageTest, AbsurdLengthsCostBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's shadow memory does not fit an address space limit";
#else
  // Built before the fork, so the child does little but decode once its memory is capped.
  const auto cases = DamageCases();
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    long pages = 0;
    if (FILE* f = fopen("/proc/self/statm", "r")) {
      if (fscanf(f, "%ld", &pages) != 1) pages = 0;
      fclose(f);
    }
    // The first field of statm is the current address space in pages. The cap adds 256 MiB to
    // that: plenty for honest decoding, but too little for a reservation of 0x7fffffff bytes.
    rlim_t cap = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (256u << 20);
    rlimit limit{cap, cap};
    // _exit ends the child at once, without exit handlers or the rest of the test run. Its exit
    // code is how the result reaches the parent, as a failure recorded in the child's memory would
    // be lost.
    if (pages == 0 || setrlimit(RLIMIT_AS, &limit) != 0) _exit(3);
    for (const auto& c : cases) {
      try {
        SaveRecord::Decode(c.bytes, kFile);
        _exit(1);
      } catch (const SaveFileDamaged&) {
      } catch (...) {
        _exit(2);
      }
    }
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: read as valid, 2: another error (bad_alloc), 3: setup";
#endif
}

// Random mutations of a valid file either read as a valid record or throw SaveFileDamaged: never
// another error, never a crash (the sanitizer build watches for the rest).
TEST_F(SaveFileDamageTest, MutatedFilesReadOrAreDamaged) {
  const std::string valid = FullRecord().Encode();
  std::mt19937 rng(20250307);
  // Gives 0 to n - 1. n must be at least 1, because 0 - 1 would wrap to the largest size.
  auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
  int damaged = 0;
  for (int i = 0; i < 4000; ++i) {
    // Each round starts from the valid bytes, so mutations do not pile up.
    std::string bytes = valid;
    switch (pick(5)) {
      case 0:  // overwrite a few bytes
        // One to three bytes. A pick may write the value already there, in which case the file
        // rightly still reads as valid.
        for (std::size_t k = 1 + pick(3); k > 0; --k) bytes[pick(bytes.size())] = static_cast<char>(pick(256));
        break;
      case 1:  // flip one bit
        bytes[pick(bytes.size())] ^= static_cast<char>(1 << pick(8));
        break;
      case 2:  // truncate
        bytes.resize(pick(bytes.size()));
        break;
      case 3:  // insert junk
        // The position may equal the size, which appends the junk at the end.
        bytes.insert(pick(bytes.size() + 1), std::string(1 + pick(8), static_cast<char>(pick(256))));
        break;
      default:  // drop a run
        // A run that reaches past the end is cut off there by erase.
        bytes.erase(pick(bytes.size()), 1 + pick(8));
        break;
    }
    try {
      auto record = SaveRecord::Decode(bytes, kFile);
      // What reads as valid must be stable: it encodes back to exactly those bytes.
      EXPECT_EQ(record.Encode(), bytes) << "iteration " << i;
    } catch (const SaveFileDamaged&) {
      ++damaged;
    }
    if (i % 40 == 0) {  // and through the file API now and then
      storage_test::WriteBytes(_dir.Path() / kFile, bytes);
      try {
        // Reads each listed key back. Anything thrown other than SaveFileDamaged escapes the
        // handler and fails the test.
        for (const auto& key : SaveFile::Keys(kFile)) SaveFile::ReadAny(key, kFile);
      } catch (const SaveFileDamaged&) {
      }
    }
  }
  // Truncation takes about a fifth of the rounds, near 800, so passing 1000 needs the other
  // mutations to be caught too.
  EXPECT_GT(damaged, 1000);  // the mutations do reach the checks
}

}  // namespace
