/*
 * Checks how the two editor attributes turn enum values into comparison lists: the hiding one
 * keeps texts, the showing one keeps numbers.
 */
#include "publisher-sdk/Editor/ZPEditorAttributes.h"

#include <gtest/gtest.h>

namespace sdktest {
namespace {

enum class Mode { Off = 0, Fast = 4, Slow = 9 };
// Gives Mode its texts. Bare has no such function, so its B is kept as "7".
std::string ToString(Mode m) { return m == Mode::Off ? "Off" : m == Mode::Fast ? "Fast" : "Slow"; }
enum class Bare : uint8_t { A = 3, B = 7 };

TEST(EditorAnnotationsTest, EnumValuesAreKeptAsTextsOrNumbers) {
  Stellkit::ZpEnumShowAttribute hide("mode", {Mode::Fast, Mode::Slow});
  EXPECT_EQ(hide.ConditionalSourceField, "mode");
  EXPECT_EQ(hide.HideWhenEqualToValues, (std::vector<std::string>{"Fast", "Slow"}));
  // Without names the number is the text.
  hide.Setup("bare", {Bare::B});
  EXPECT_EQ(hide.HideWhenEqualToValues, std::vector<std::string>{"7"});
  Stellkit::ZpFlagShowAttribute show("mode", {Mode::Off, Mode::Slow});
  // The numbers are the enum's own values, not positions: Off and Slow give 0 and 9.
  EXPECT_EQ(show.ShowWhenEqualToValues, (std::vector<int>{0, 9}));
}

}  // namespace
}  // namespace sdktest
