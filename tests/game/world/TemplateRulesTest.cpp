// Editor rules the factories and states rely on: which templates are saved active, and every
// screen element on the "UI" layer.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "1CodeBase/Infrastructure/AssetManagement/AssetAddress.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/physics/Layers.h"
#include "engine/ui/Canvas.h"
#include "1CodeBase/UI/MergeTableUI/MergeTableCanvas.h"
#include "harness/GameHarness.h"

namespace {

using _1CodeBase::Infrastructure::AssetManagement::AssetAddress;

// Loads at once, without stepping frames. The cast gives null both for a missing asset and for one
// of another type, and the exception then fails the test with the key in its message.
const engine::ObjectTemplate& Template(const std::string& key) {
  auto* found = dynamic_cast<engine::ObjectTemplate*>(engine::AssetCatalogue::Instance().LoadNow(key));
  if (!found) throw std::runtime_error(key + " is not an object template");
  return *found;
}

TEST(TemplateRules, ScreensAndTheTableAreSavedActiveTheMetaLayerInactiveAndEveryScreenElementIsOnTheUiLayer) {
  // Constructing the harness registers the assets. Boot is not called, since the templates are
  // read as saved and nothing is created from them.
  forgerun::testing::GameHarness game;
  const char* screens[] = {AssetAddress::LevelCanvas,         AssetAddress::CurrencyCanvas,
                           AssetAddress::SettingsCanvas,      AssetAddress::MergeTableCanvas,
                           AssetAddress::DailyCalendarCanvas, AssetAddress::TutorialCanvas,
                           AssetAddress::LevelManagerCanvas,  AssetAddress::EnchantmentBooksCanvas,
                           AssetAddress::MetaLayerCanvas};
  // At rest the settings panel must already lie above the merge-table screen, which the loop
  // leaves out of its order checks.
  const int settingsOrder = Template(AssetAddress::SettingsCanvas).Root().GetComponent<engine::ui::Canvas>()->SortingOrder();
  EXPECT_GT(settingsOrder, _1CodeBase::UI::MergeTableUI::MergeTableCanvas::kDefaultSortingOrder);
  for (const char* key : screens) {
    const auto& screen = Template(key);
    EXPECT_TRUE(screen.Root().ActiveSelf()) << key;
    EXPECT_EQ(screen.Root().Name(), key);
    // The merge-table screen's popups go above every other screen; the settings panel goes above
    // every other screen at rest.
    const int order = screen.Root().GetComponent<engine::ui::Canvas>()->SortingOrder();
    // The key is turned into a string so that the text is compared and not the pointer. The
    // merge-table screen is left out because it is the one that gets raised, and the settings
    // screen because its order cannot be less than itself.
    if (std::string(key) != AssetAddress::MergeTableCanvas) {
      EXPECT_LT(order, _1CodeBase::UI::MergeTableUI::MergeTableCanvas::kPopupSortingOrder) << key;
      if (std::string(key) != AssetAddress::SettingsCanvas) EXPECT_LT(order, settingsOrder) << key;
    }
    // A std::function is used because the walk calls itself for each child. Inactive children are
    // visited too.
    std::function<void(const engine::SceneObject&)> walk = [&](const engine::SceneObject& o) {
      EXPECT_EQ(o.Layer(), engine::Layers::kUi) << key << ": " << o.Name();
      for (auto& child : o.Children()) walk(*child);
    };
    walk(screen.Root());
  }
  // The cages are the exception among these four world objects: they are saved inactive, and a
  // fresh boot is expected to leave them hidden.
  EXPECT_TRUE(Template(AssetAddress::MergeTablePath).Root().ActiveSelf());
  EXPECT_TRUE(Template(AssetAddress::PlayerPath).Root().ActiveSelf());
  EXPECT_TRUE(Template(AssetAddress::LevelManagerPath).Root().ActiveSelf());
  EXPECT_FALSE(Template(AssetAddress::MetaLayerPath).Root().ActiveSelf());
}

}  // namespace
