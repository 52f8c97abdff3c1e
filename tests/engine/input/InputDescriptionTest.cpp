/*
 * Checks how JSON descriptions of input actions become an asset or are refused. Valid() is the
 * common base: each malformed case changes a fresh copy of it in one place, parses the result and
 * compares the whole error text. The other tests mostly parse it unchanged and look up maps,
 * actions, bindings and schemes in it. The cases reach entries by index, so the order of actions
 * and bindings in Valid() matters to them.
 */
#include "tests/engine/input/InputTestSupport.h"

namespace {

using namespace input_test;
using engine::input::InputDescriptionError;

// A valid description with one of everything; each case breaks one thing.
json Valid() {
  // The bindings are, by index, 0 the touch press, 1 the composite, 2 its negative part and 3 its
  // positive part. The cases rely on these numbers, and the parts must come after their composite.
  json d = Description(json::array({Action("Press", "Button", true), Action("Slide", "PassThrough")}),
                       json::array({Binding("Press", "<Touchscreen>/Press", "", false, false, "", "Mobile"),
                                    Binding("Slide", "1DAxis(minValue=-10,maxValue=10)", "1D Axis", true),
                                    Binding("Slide", "<Keyboard>/a", "Negative", false, true),
                                    Binding("Slide", "<Keyboard>/d", "Positive", false, true)}));
  // The arrays are spelled out with json::array because a plain brace list of pairs that start
  // with a string becomes an object.
  d["controlSchemes"] = json::array(
      {{{"name", "Mobile"},
        {"bindingGroup", "Mobile"},
        {"devices", json::array({{{"devicePath", "<Touchscreen>"}, {"isOptional", false}, {"isOR", false}}})}}});
  return d;
}

struct BadCase {
  const char* name;
  // Receives the parsed document before it is turned into text, so a case can also set values of
  // the wrong type.
  std::function<void(json&)> breakIt;
  std::string message;  // the whole error names the culprit
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class Malformed : public ::testing::TestWithParam<BadCase> {};

// These helpers return references into the document, so assigning or erasing through them changes
// the copy under test.
json& Map(json& d) { return d["maps"][0]; }
json& FirstAction(json& d) { return Map(d)["actions"][0]; }
json& NthBinding(json& d, int i) { return Map(d)["bindings"][i]; }
const std::string kMap = "input description 'Test', map 'Map'";
// Built from kMap, so it must stay below it: within one file such constants are initialised in
// order. The quoted label keeps the action and path of Valid() even where a case overwrites them;
// the text in parentheses that follows it shows the path as changed.
const std::string kPressBinding = kMap + ", binding 'Press|<Touchscreen>/Press' ";

TEST_P(Malformed, IsAnErrorNamingTheCulprit) {
  json d = Valid();
  GetParam().breakIt(d);
  try {
    // Goes through text, as a real description would, so parsing is covered as well.
    InputActionAsset::FromJson(d.dump());
    FAIL() << "accepted";
  } catch (const InputDescriptionError& e) {
    // Compares the full text, so a message that loses its map, action or binding fails here even
    // if the error type is right.
    EXPECT_EQ(std::string(e.what()), GetParam().message);
  }
}

// Erasing binding 1 in PartWithoutComposite removes the composite, so the negative part now
// follows a plain binding and belongs to nothing. NotJson replaces the document with a string,
// which is still valid JSON once written out but is no object. In MapWithoutName there is no name
// to report, so the map is given by its position, counted from 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, Malformed,
    ::testing::Values(
        BadCase{"NoMaps", [](json& d) { d.erase("maps"); }, "input description 'Test': \"maps\" is missing"},
        BadCase{"WrongVersion", [](json& d) { d["version"] = 2; }, "input description 'Test': version 2 is not supported"},
        BadCase{"MapWithoutName", [](json& d) { Map(d).erase("name"); }, "input description 'Test', map #1: has no name"},
        BadCase{"MapTwice", [](json& d) { d["maps"].push_back(Map(d)); }, kMap + ": appears twice"},
        BadCase{"UnknownActionType", [](json& d) { FirstAction(d)["type"] = "Buttn"; },
                kMap + ", action 'Press': unknown type 'Buttn'"},
        BadCase{"TypeNotAString", [](json& d) { FirstAction(d)["type"] = 3; },
                kMap + ", action 'Press': \"type\" must be a string"},
        BadCase{"ActionTwice", [](json& d) { Map(d)["actions"].push_back(FirstAction(d)); },
                kMap + ", action 'Press': appears twice"},
        BadCase{"CheckNotABool", [](json& d) { FirstAction(d)["initialStateCheck"] = "yes"; },
                kMap + ", action 'Press': \"initialStateCheck\" must be true or false"},
        BadCase{"UnsupportedInteraction", [](json& d) { FirstAction(d)["interactions"] = "Tap"; },
                kMap + ", action 'Press': interaction 'Tap' is not supported"},
        BadCase{"HoldWithoutANumber", [](json& d) { FirstAction(d)["interactions"] = "Hold(duration=soon)"; },
                kMap + ", action 'Press': Hold parameter duration: 'soon' is not a number"},
        BadCase{"MalformedProcessors", [](json& d) { FirstAction(d)["processors"] = "scale(factor"; },
                kMap + ", action 'Press': processors 'scale(factor' has unbalanced parentheses"},
        BadCase{"BindingToAMissingAction", [](json& d) { NthBinding(d, 0)["action"] = "Jump"; },
                kPressBinding + "('<Touchscreen>/Press'): no action 'Jump' in the map"},
        BadCase{"UnknownControl", [](json& d) { NthBinding(d, 0)["path"] = "<Touchscreen>/tilt"; },
                kPressBinding + "('<Touchscreen>/tilt'): unknown control path '<Touchscreen>/tilt'"},
        BadCase{"AMouseControlOnTheTouchscreen", [](json& d) { NthBinding(d, 0)["path"] = "<Touchscreen>/leftButton"; },
                kPressBinding + "('<Touchscreen>/leftButton'): unknown control path '<Touchscreen>/leftButton'"},
        BadCase{"UnknownKey", [](json& d) { NthBinding(d, 2)["path"] = "<Keyboard>/hyper"; },
                kMap + ", binding 'Slide|<Keyboard>/a' ('<Keyboard>/hyper'): unknown control path '<Keyboard>/hyper'"},
        BadCase{"PartWithoutComposite", [](json& d) { Map(d)["bindings"].erase(1); },
                kMap + ", binding 'Slide|<Keyboard>/a' ('<Keyboard>/a'): is part of no composite"},
        BadCase{"UnknownPart", [](json& d) { NthBinding(d, 3)["name"] = "Up"; },
                kMap + ", binding 'Slide|<Keyboard>/d' ('<Keyboard>/d'): 'Up' is no part of a 1D axis (Negative, Positive)"},
        BadCase{"UnknownComposite", [](json& d) { NthBinding(d, 1)["path"] = "2DVector"; },
                kMap + ", binding 'Slide|1DAxis(minValue=-10,maxValue=10)' ('2DVector'): unknown composite '2DVector'"},
        BadCase{"CompositeParameterNotANumber", [](json& d) { NthBinding(d, 1)["path"] = "1DAxis(minValue=low)"; },
                kMap + ", binding 'Slide|1DAxis(minValue=-10,maxValue=10)' ('1DAxis(minValue=low)'): 1DAxis parameter "
                       "minValue: 'low' is not a number"},
        BadCase{"UnknownCompositeParameter", [](json& d) { NthBinding(d, 1)["path"] = "1DAxis(max=3)"; },
                kMap + ", binding 'Slide|1DAxis(minValue=-10,maxValue=10)' ('1DAxis(max=3)'): 1DAxis has no parameter 'max'"},
        BadCase{"SchemeWithUnknownDevice",
                [](json& d) { d["controlSchemes"][0]["devices"][0]["devicePath"] = "<Gamepad>"; },
                "input description 'Test', control scheme 'Mobile': unknown device '<Gamepad>'"},
        BadCase{"NotJson", [](json& d) { d = "{"; }, "input description: not a JSON object"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputDescription, BrokenJsonIsAnError) {
  // Here the text itself is cut off, and the parse failure must also surface as an
  // InputDescriptionError.
  EXPECT_THROW(InputActionAsset::FromJson("{\"maps\": ["), InputDescriptionError);
}

TEST(InputDescription, AValidOneGivesItsMapsActionsBindingsAndSchemes) {
  auto asset = InputActionAsset::FromJson(Valid().dump());
  EXPECT_EQ(asset->Name(), "Test");
  ASSERT_EQ(asset->ActionMaps().size(), 1u);
  auto& map = *asset->ActionMaps()[0];
  EXPECT_EQ(map.Id(), "map-id");
  EXPECT_FALSE(map.Enabled());
  // An action can be found by map and name, by its bare name in any case, or by its id, and all
  // three must give the same object.
  InputAction* press = asset->FindAction("Map/Press");
  ASSERT_NE(press, nullptr);
  EXPECT_EQ(asset->FindAction("press"), press);
  EXPECT_EQ(asset->FindAction("Press-id"), press);
  EXPECT_TRUE(press->InitialStateCheck());
  EXPECT_EQ(press->Type(), engine::input::InputActionType::Button);
  EXPECT_TRUE(asset->Contains(*press));
  EXPECT_EQ(asset->Actions().size(), 2u);
  // The composite counts as a binding of its own next to its two parts: 1 + 1 + 2 = 4.
  EXPECT_EQ(asset->Bindings().size(), 4u);

  engine::input::InputBinding mask;
  // Written in lower case to show that paths are matched without regard to case.
  mask.path = "<keyboard>/d";
  InputAction* found = nullptr;
  // The index counts all four bindings. Among those of "Slide" alone it would be 2.
  EXPECT_EQ(asset->FindBinding(mask, found), 3);
  EXPECT_EQ(found, asset->FindAction("Slide"));
  mask.path = "<Mouse>/leftButton";
  EXPECT_EQ(asset->FindBinding(mask, found), -1);
  // A failed search also clears the output, which still held "Slide" from the search before.
  EXPECT_EQ(found, nullptr);

  ASSERT_EQ(asset->ControlSchemes().size(), 1u);
  EXPECT_EQ(asset->FindControlSchemeIndex("Mobile"), 0);
  EXPECT_EQ(asset->ControlSchemes()[0].deviceRequirements[0].devicePath, "<Touchscreen>");
}

TEST(InputDescription, LookupsFailLoudlyWhenAskedTo) {
  auto asset = InputActionAsset::FromJson(Valid().dump());
  // Without the second argument a miss is a null pointer; with true it is an exception.
  EXPECT_EQ(asset->FindAction("Jump"), nullptr);
  EXPECT_EQ(asset->FindActionMap("Run"), nullptr);
  // Turns the expected exception into its text. If nothing is thrown it returns "no error", so the
  // comparison fails with a readable value.
  auto message = [](auto&& fn) {
    try {
      fn();
    } catch (const std::out_of_range& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(message([&] { asset->FindActionMap("Run", true); }), "input asset 'Test' has no action map 'Run'");
  EXPECT_EQ(message([&] { asset->FindAction("Map/Jump", true); }), "input asset 'Test' has no action 'Map/Jump'");
  // Asked directly, the map names itself in the message instead of the asset.
  EXPECT_EQ(message([&] { asset->ActionMaps()[0]->FindAction("Jump", true); }), "action map 'Map' has no action 'Jump'");
}

}  // namespace
