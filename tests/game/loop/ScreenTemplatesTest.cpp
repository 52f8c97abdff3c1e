/*
 * Checks the level screen templates in two ways: as catalogue entries looked up by key, and as
 * live canvases built from them. The first three tests walk the shared key list, covering layers,
 * registration order and text fit. The last two call the template functions directly and check the
 * wiring between components that the game relies on. Nothing here boots the game, so each screen
 * is seen as its template leaves it.
 */
#include "1CodeBase/GameLogic/LevelLogic/LevelFinishUI.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelRewardMultiplier.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelRewardUI.h"
#include "1CodeBase/GameLogic/LevelLogic/MultiplierCoefficient.h"
#include "1CodeBase/Infrastructure/AssetManagement/AssetAddress.h"
#include "1CodeBase/UI/LevelUI/LevelsListUI.h"
#include "Assets/Assets.h"
#include "Assets/Screens/LevelScreens.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/physics/Layers.h"
#include "engine/ui/Canvas.h"
#include "game/loop/LoopTestSupport.h"
#include "harness/GameHarness.h"

#include <gtest/gtest.h>

#include <map>

namespace forgerun::testing::loop {
namespace {

namespace LevelLogic = _1CodeBase::GameLogic::LevelLogic;
using _1CodeBase::Infrastructure::AssetManagement::AssetAddress;

// Each key is also the expected name of its template's root object, which the first test compares.
const char* const kScreens[] = {AssetAddress::LevelManagerCanvas, AssetAddress::LevelCanvas,
                                AssetAddress::TutorialCanvas};

// Depth first, parent before children, starting with the object passed in. The callback must not
// add or remove children, because the loop is still walking that list.
void Visit(const engine::SceneObject& o, const std::function<void(const engine::SceneObject&)>& f) {
  f(o);
  for (auto& c : o.Children()) Visit(*c, f);
}

TEST(ScreenTemplates, AreInTheCatalogueWithEveryElementOnTheUiLayer) {
  GameHarness game;
  for (const char* key : kScreens) {
    // The cast gives null both for a missing asset and for one of another type, so the assertion
    // below covers the two cases before the root is read.
    auto* screen = dynamic_cast<engine::ObjectTemplate*>(engine::AssetCatalogue::Instance().LoadNow(key));
    ASSERT_NE(screen, nullptr) << key;
    EXPECT_EQ(screen->Root().Name(), key);
    Visit(screen->Root(), [&](const engine::SceneObject& o) {
      EXPECT_EQ(o.Layer(), engine::Layers::kUi) << key << ": " << o.Name();
      // Null here means the object has no rect of its own, so a plain object slipped into a screen
      // is reported by name.
      EXPECT_NE(engine::ui::RectTransform::Of(o), nullptr) << key << ": " << o.Name();
    });
  }
}

// The other registration steps leave these keys to the level screens, so none is built twice
// with two different templates.
TEST(ScreenTemplates, AreRegisteredByTheLevelScreensAlone) {
  engine::Engine bare;  // an empty catalogue: nothing registered yet
  auto& catalogue = engine::AssetCatalogue::Instance();
  // These steps run first and the keys are checked straight after. Once the level screens have
  // registered, a key's presence would no longer tell which step had added it.
  for (auto* step : {&Assets::RegisterBootTemplates, &Assets::RegisterScenes, &Assets::RegisterStaticData,
                     &Assets::RegisterLevelTemplates, &Assets::RegisterSettingsScreen, &Assets::RegisterMergeTable,
                     &Assets::RegisterMergeTableScreens})
    step();
  for (const char* key : kScreens) EXPECT_FALSE(catalogue.Has(key)) << key;
  Assets::RegisterLevelScreens();
  for (const char* key : kScreens) EXPECT_TRUE(catalogue.Has(key)) << key;
}

// Every text, with the longest words the game writes into it, stays inside its box at the
// reference size.
TEST(ScreenTemplates, TextsFitTheirBoxes) {
  GameHarness game;
  // Keyed by object name and shared by the three screens, so the same name in two screens is held
  // to the same words. Renaming an object in a template silently drops its entry from the check.
  const std::map<std::string, std::vector<std::string>> longest = {
      {"LevelResultText", {"BOSS Level completed!", "BOSS Level failed :(", "Level 1000 completed!"}},
      {"AdRewardText", {"FREE multiply reward &\nUnlock completed book", "Multiply level reward &\nUnlock completed book"}},
      {"AdButtonText", {"MULTIPLY & UNLOCK"}},
      {"PercentageText", {"100%"}},
      {"BookEffectText", {"Grants 10.0X Income", "Grants 2.5X Damage", "Grants 2.5X Health"}},
      {"AmountText", {"9999999"}},
      {"LevelIndex", {"1000"}},
      {"RewardAmountText", {"100"}},
  };
  for (const char* key : kScreens) {
    auto& screen =
        engine::Instantiate(*dynamic_cast<engine::ObjectTemplate*>(engine::AssetCatalogue::Instance().LoadNow(key)));
    // Layout has to run before the box sizes are read below, since a rect's size can depend on its
    // parents.
    engine::ui::Canvas::ForceUpdateCanvases();
    Visit(screen, [&](const engine::SceneObject& o) {
      auto* text = o.GetComponent<engine::ui::Text>();
      if (!text) return;
      // A text the game fills in later starts empty: nothing to wrap yet.
      std::vector<std::string> candidates;
      // The template's own wording is tested as well as the longest words from the table.
      if (!text->GetText().empty()) candidates.push_back(text->GetText());
      if (auto it = longest.find(o.Name()); it != longest.end())
        candidates.insert(candidates.end(), it->second.begin(), it->second.end());
      const glm::vec2 box = text->Rect()->Size();
      for (const auto& candidate : candidates) {
        if (candidate.empty()) continue;  // filled in at run time; nothing to fit
        // This changes the instantiated copy, not the template in the catalogue.
        text->SetText(candidate);
        const auto lines = text->Lines(box.x);
        EXPECT_LE(text->HeightOfLines(static_cast<int>(lines.size())), box.y) << key << ": " << o.Name() << " \"" << candidate << "\"";
        // Only the written line breaks may split the text. "FREE multiply reward &\nUnlock
        // completed book" has one break, so it must give 2 lines; a third would mean the box is
        // too narrow. "100%" must give 1.
        EXPECT_EQ(lines.size(), static_cast<std::size_t>(std::count(candidate.begin(), candidate.end(), '\n') + 1))
            << key << ": " << o.Name() << " \"" << candidate << "\" wraps";
      }
    });
  }
}

TEST(ScreenTemplates, TheBarsPointerSweepsFromItsLeftEdgeAndTheClaimButtonsStopIt) {
  GameHarness game;
  auto& screen = Instantiate(Assets::Screens::LevelCanvasTemplate());
  auto* pointer = screen.FindComponentInChildren<LevelLogic::LevelRewardMultiplier>(true);
  ASSERT_NE(pointer, nullptr);
  auto& rect = *engine::ui::RectTransform::Of(pointer->Object());
  auto& bar = *engine::ui::RectTransform::Of(*pointer->Object().Parent());
  // Both anchors at x 0 and y 0.5 pin the pointer to the middle of the bar's left edge, so its
  // anchored x counts from that edge.
  EXPECT_EQ(rect.AnchorMin(), glm::vec2(0.0f, 0.5f));
  EXPECT_EQ(rect.AnchorMax(), glm::vec2(0.0f, 0.5f));
  // With equal anchors the width comes from the size delta alone, which is what makes the next
  // check a check of the real width.
  EXPECT_EQ(bar.AnchorMin(), bar.AnchorMax()) << "a bar that stretches has no width of its own";
  EXPECT_GT(bar.SizeDelta().x, 500.0f);
  // Collected in list order, since the comparison below is by position: the highest value, 5, must
  // sit in the middle.
  std::vector<int> coefficients;
  for (auto& tile : pointer->_multiplierRects)
    coefficients.push_back(tile->Object().GetComponent<LevelLogic::MultiplierCoefficient>()->Coefficient());
  EXPECT_EQ(coefficients, (std::vector<int>{2, 3, 5, 3, 2}));
  auto& finish = *screen.GetComponent<LevelLogic::LevelFinishUI>();
  for (auto* button : {finish._adButton.Get(), finish._freeClaimButton.Get()}) {
    // Exactly one call, asserted before element 0 is read; a second one would run the operation
    // twice for a single click.
    ASSERT_EQ(button->OnClick().PersistentCalls().size(), 1u) << button->Object().Name();
    EXPECT_EQ(button->OnClick().PersistentCalls()[0].operation, "LevelRewardMultiplier.MultiplyReward");
    // Compared by address, so the button must target the pointer in this very instance of the
    // screen.
    EXPECT_EQ(button->OnClick().PersistentCalls()[0].target.Get(), &pointer->Object());
  }
  EXPECT_EQ(finish._noThanksButton->Object().Name(), "NoThanksButton");
  EXPECT_EQ(finish._panel->Name(), "Panel");
  EXPECT_EQ(screen.GetComponent<LevelLogic::LevelRewardUI>()->AmountText->Object().Name(), "AmountText");
}

TEST(ScreenTemplates, ThePathHasItsFiveIconsInOrder) {
  GameHarness game;
  auto& screen = Instantiate(Assets::Screens::LevelManagerCanvasTemplate());
  auto& list = *screen.GetComponent<_1CodeBase::UI::LevelUI::LevelsListUI>();
  ASSERT_EQ(list._levelIcons.size(), 5u);
  // Index 0 is the lowest icon and each later one must stand strictly higher; two at the same
  // height fail.
  for (std::size_t i = 1; i < 5; ++i)
    EXPECT_GT(list._levelIcons[i]->GetTransform().LocalPosition().y, list._levelIcons[i - 1]->GetTransform().LocalPosition().y);
  EXPECT_TRUE(game.Errors().empty());
}

}  // namespace
}  // namespace forgerun::testing::loop
