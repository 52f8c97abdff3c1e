// Typed text reaching the focused input field, and a dropdown's list drawn as rows a tap picks.
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInputFeed.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine_ui_test {
namespace {

class TextEntryTest : public UiTest {
 public:
  TextEntryTest() : events(MakeEventSystem()), canvas(MakeCanvas("Canvas")) { TextInputFeed::Clear(); }
  ~TextEntryTest() override { TextInputFeed::Clear(); }

  InputField& MakeField(const std::string& name, glm::vec2 center) {
    Image& image = MakeImage(name, canvas.Object(), center, {400, 80});
    auto& field = image.Object().AddComponent<InputField>();
    field.SetTextComponent(&MakeRect(name + "Text", &image.Object()).Object().AddComponent<Text>());
    return field;
  }

  EventSystem& events;
  Canvas& canvas;
};

TEST_F(TextEntryTest, TypedTextGoesToTheFocusedFieldOnly) {
  InputField& first = MakeField("First", {540, 500});
  InputField& second = MakeField("Second", {540, 800});
  TextInputFeed::Type("lost");  // nothing focused
  driver.Step();
  Tap({540, 500});
  TextInputFeed::Type("ab");
  TextInputFeed::Type("é");
  TextInputFeed::Backspace();
  TextInputFeed::Type("c");
  driver.Step();
  EXPECT_EQ(first.GetText(), "abc");
  EXPECT_EQ(first.TextComponent()->GetText(), "abc");
  Tap({540, 800});
  EXPECT_FALSE(first.IsFocused());
  TextInputFeed::Type("42");
  TextInputFeed::Submit();
  TextInputFeed::Type("!");  // the edit ended
  driver.Step();
  EXPECT_EQ(second.GetText(), "42");
  EXPECT_FALSE(second.IsFocused());
  EXPECT_EQ(first.GetText(), "abc");
}

TEST_F(TextEntryTest, TheOpenListShowsEveryOptionAndATapPicksOne) {
  Image& image = MakeImage("Drop", canvas.Object(), {540, 1000}, {400, 80});
  auto& dropdown = image.Object().AddComponent<Dropdown>();
  auto& caption = MakeRect("Caption", &image.Object()).Object().AddComponent<Text>();
  dropdown.SetCaptionText(&caption);
  dropdown.AddOptions({"control", "a", "b"});
  // A button the list covers: the list is on top, so the tap picks a row instead.
  Button& below = MakeImage("Below", canvas.Object(), {540, 800}, {400, 80}).Object().AddComponent<Button>();
  int belowClicks = 0;
  auto sub = below.OnClick().AddListener([&] { ++belowClicks; });
  std::vector<int> picked;
  auto changed = dropdown.OnValueChanged().AddListener([&](int v) { picked.push_back(v); });

  Tap({540, 1000});
  ASSERT_NE(dropdown.List(), nullptr);
  ASSERT_EQ(dropdown.List()->Children().size(), 3u);
  auto* row = dropdown.List()->Children()[1].get();
  EXPECT_EQ(row->FindComponentInChildren<Text>()->GetText(), "a");
  // Rows of the control's height, downwards from its bottom edge (at 960).
  Tap({540, 960 - 80 * 2 - 40});  // the third row, over the button
  EXPECT_EQ(picked, std::vector<int>{2});
  EXPECT_EQ(caption.GetText(), "b");
  EXPECT_EQ(belowClicks, 0);
  EXPECT_FALSE(dropdown.IsExpanded());
  driver.Step();
  EXPECT_EQ(dropdown.List(), nullptr);
  EXPECT_EQ(image.Object().Children().size(), 1u);  // the caption alone
  Tap({540, 800});
  EXPECT_EQ(belowClicks, 1);
}

}  // namespace
}  // namespace engine_ui_test
