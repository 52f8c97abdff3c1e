#include "engine/math/NumberText.h"

#include <clocale>
#include <limits>
#include <locale>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Every test leaves the separator as it found it (the default).
class MathNumberText : public testing::Test {
 protected:
  void TearDown() override { engine::SetDecimalSeparator("."); }
};

struct Case {
  float value;
  int decimals;
  const char* expected;
};

TEST_F(MathNumberText, FixedTable) {
  const std::vector<Case> cases = {
      // Halves away from zero, once the float is taken to 7 significant digits.
      {2.25f, 1, "2.3"},
      {-2.25f, 1, "-2.3"},
      {1.15f, 1, "1.2"},  // 1.14999997... is 1.150000 at 7 digits
      {0.05f, 1, "0.1"},
      {-0.05f, 1, "-0.1"},
      {0.95f, 1, "1.0"},
      {0.94999f, 1, "0.9"},
      {9.95f, 1, "10.0"},
      {99.95f, 1, "100.0"},
      {123.45f, 1, "123.5"},
      {0.25f, 1, "0.3"},
      // Zero and what rounds to it: never a minus sign.
      {0.0f, 1, "0.0"},
      {-0.0f, 1, "0.0"},
      {-0.04f, 1, "0.0"},
      {1e-8f, 1, "0.0"},
      {std::numeric_limits<float>::denorm_min(), 1, "0.0"},
      // Beyond 7 significant digits the float's own digits are not shown.
      {1234567.0f, 1, "1234567.0"},
      {12345678.0f, 1, "12345680.0"},
      {12345678.0f, 3, "12345680.000"},
      {1234566.5f, 1, "1234566.0"},  // an exact tie at 7 digits goes to even at that stage
      {1234567.5f, 1, "1234568.0"},
      {std::numeric_limits<float>::max(), 1, "340282300000000000000000000000000000000.0"},
      // Other widths.
      {2.5f, 0, "3"},
      {-2.5f, 0, "-3"},
      {0.5f, 0, "1"},
      {0.4f, 0, "0"},
      {-0.4f, 0, "0"},
      {1.005f, 2, "1.01"},  // 1.00499999... is 1.005000 at 7 digits
      {2.675f, 2, "2.68"},
      {0.001f, 2, "0.00"},
      {0.005f, 2, "0.01"},
      {-12.3456f, 2, "-12.35"},
      {0.1f, 10, "0.1000000000"},
      {3.0f, 6, "3.000000"},
      // Not numbers.
      {std::numeric_limits<float>::quiet_NaN(), 1, "NaN"},
      {kInf, 1, "Infinity"},
      {-kInf, 0, "-Infinity"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::FormatFixed(c.value, c.decimals), c.expected)
        << c.value << " with " << c.decimals << " decimals";
  }
}

TEST_F(MathNumberText, FormatTextsMapToDecimals) {
  struct FormatCase {
    const char* format;
    float value;
    const char* expected;
  };
  const std::vector<FormatCase> cases = {
      {"F1", 1.15f, "1.2"},  {"0.0", 1.15f, "1.2"},   {"f1", -2.25f, "-2.3"},
      {"F0", 2.5f, "3"},     {"0", 2.5f, "3"},       {"F2", 1.005f, "1.01"},
      {"0.00", 1.005f, "1.01"}, {"F10", 0.5f, "0.5000000000"}, {"0.0", -0.04f, "0.0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::FormatNumber(c.value, c.format), c.expected) << c.format;
  }
  for (const char* bad : {"", "F", "F-1", "F1x", "F100", "N1", "#.#", "0.", "00.0", "0.0#"}) {
    EXPECT_THROW(engine::FormatNumber(1.0f, bad), std::invalid_argument) << bad;
  }
  EXPECT_THROW(engine::FormatFixed(1.0f, -1), std::invalid_argument);
  EXPECT_THROW(engine::FormatFixed(1.0f, 100), std::invalid_argument);
}

TEST_F(MathNumberText, DecimalSeparatorSetting) {
  EXPECT_EQ(engine::DecimalSeparator(), ".");
  engine::SetDecimalSeparator(",");
  EXPECT_EQ(engine::FormatFixed(2.25f, 1), "2,3");
  EXPECT_EQ(engine::FormatFixed(-1234567.0f, 2), "-1234567,00");
  EXPECT_EQ(engine::FormatFixed(2.5f, 0), "3");
  EXPECT_EQ(engine::FormatNumber(0.05f, "0.0"), "0,1");
  EXPECT_THROW(engine::SetDecimalSeparator(""), std::invalid_argument);
  EXPECT_EQ(engine::DecimalSeparator(), ",");
  // A separator given with the call wins over the device's.
  EXPECT_EQ(engine::FormatNumber(1.75f, "0.0", "."), "1.8");
  EXPECT_EQ(engine::FormatNumber(2.25f, "F1", "."), "2.3");
  EXPECT_EQ(engine::FormatFixed(2.0f, 0, "."), "2");
}

// A comma locale in the C library or the C++ global locale must not leak into the texts.
TEST_F(MathNumberText, IgnoresProcessLocales) {
  struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
  };
  const std::locale previousGlobal = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
  const std::string previousC = std::setlocale(LC_ALL, nullptr);
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
    if (std::setlocale(LC_ALL, name) != nullptr) break;  // none installed is fine too
  }
  const std::string f1 = engine::FormatFixed(1234567.0f, 1);
  const std::string f2 = engine::FormatFixed(-0.05f, 2);
  std::setlocale(LC_ALL, previousC.c_str());
  std::locale::global(previousGlobal);
  EXPECT_EQ(f1, "1234567.0");
  EXPECT_EQ(f2, "-0.05");
}

}  // namespace
