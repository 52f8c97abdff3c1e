/*
 * Exercises small UI and rendering helpers inside a simulated game: an offline panel, level icons,
 * sliding progress panels, content fitters and a render texture report. Every test constructs a
 * GameHarness first, because NewObject and the direct CreateObject calls work on the active scene
 * of the current engine. Objects are then wired by hand through the components' fields. Time moves
 * only when a test steps the harness, and results are read back from the scene, the log or the
 * collected errors.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "1CodeBase/ExtensionMethods/ContentFitterExtentions.h"
#include "1CodeBase/Misc/InternetReachability.h"
#include "1CodeBase/Misc/LevelProgressBar.h"
#include "1CodeBase/Misc/LevelProgressUI.h"
#include "1CodeBase/Misc/RenderTextureLocator.h"
#include "engine/camera/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Engine.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "harness/GameHarness.h"

namespace {

using namespace _1CodeBase::Misc;
using engine::platform::NetworkReachability;
using forgerun::testing::GameHarness;

// Needs a live GameHarness, since the object goes into the current engine's active scene. Ensure
// gives it a RectTransform, so UI components and children can be placed on it.
engine::SceneObject& NewObject(const char* name) {
  auto& o = engine::Engine::Current().ActiveScene().CreateObject(name);
  engine::ui::RectTransform::Ensure(o);
  return o;
}

engine::SceneObject& Child(engine::SceneObject& parent, const char* name) {
  auto& o = parent.CreateChild(name);
  engine::ui::RectTransform::Ensure(o);
  return o;
}

TEST(InternetReachabilityTest, ThePanelShowsExactlyWhileOffline) {
  GameHarness game;
  auto& holder = NewObject("Reachability");
  auto& panel = Child(holder, "EnableInternetPanel");
  game.Network().reachability = NetworkReachability::NotReachable;
  // The component is added while the holder is inactive, so it first wakes at SetActive(true),
  // when its panel pointer is already set. Added to an active holder, it would wake before the
  // assignment.
  holder.SetActive(false);
  holder.AddComponent<InternetReachability>()._enableInternetPanel = &panel;
  holder.SetActive(true);
  EXPECT_TRUE(panel.ActiveSelf()) << "already when it wakes";
  struct Step {
    NetworkReachability reachability;
    bool shown;
  };
  // The panel is showing when the loop starts, so each step has to flip it: carrier data hides it,
  // losing the network shows it, and the local network hides it again. A component that read the
  // network only on waking would fail the first step.
  for (auto s : {Step{NetworkReachability::ReachableViaCarrierDataNetwork, false},
                 Step{NetworkReachability::NotReachable, true}, Step{NetworkReachability::ReachableViaLocalAreaNetwork, false}}) {
    game.Network().reachability = s.reachability;
    game.Step();
    EXPECT_EQ(panel.ActiveSelf(), s.shown);
  }
}

TEST(LevelProgressBarTest, IconsByTheStoredIndexWrapAroundTheList) {
  GameHarness game;
  auto& root = NewObject("LevelProgress");
  auto& bar = root.AddComponent<LevelProgressBar>();
  auto& barObject = Child(root, "ProgressBar");
  bar._progressBar = &barObject;
  bar._currentLevelIcon = &Child(barObject, "CurrentLevelIcon").AddComponent<engine::ui::Image>();
  bar._nextLevelIcon = &Child(barObject, "NextLevelIcon").AddComponent<engine::ui::Image>();
  std::vector<std::shared_ptr<engine::Sprite>> icons;
  // The expectations compare shared pointers, so four separate sprites are enough to tell the
  // icons apart even though they look the same.
  for (int i = 0; i < 4; ++i)
    icons.push_back(std::make_shared<engine::Sprite>(engine::Sprite::Shape::Circle, glm::vec4(1.0f), 64, 64, std::to_string(i)));

  struct Case {
    const char* name;
    int iconCount;
    std::optional<int> stored;
    int current, next;
  };
  // The stored index wraps by the list length in both directions, and the next icon is one
  // further, wrapped again. With four icons, 9 gives 9 - 8 = 1 and then 2, while -1 gives 3 and
  // then 0. C++ remainder alone would leave -1 negative. A missing key counts as 0, and a single
  // icon serves as both current and next.
  const Case cases[] = {
      {"absent", 4, std::nullopt, 0, 1},
      {"last wraps to the first", 4, 3, 3, 0},
      {"one icon", 1, std::nullopt, 0, 0},
      {"past the end", 4, 9, 1, 2},
      {"negative", 4, -1, 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bar._levelIcons.assign(icons.begin(), icons.begin() + c.iconCount);
    // Preferences carry over from one case to the next, so an absent value has to be deleted.
    // Otherwise the one-icon case would still see the 3 stored just before it.
    if (c.stored) engine::Preferences::SetInt(LevelProgressBar::MapIndexKey, *c.stored);
    else engine::Preferences::DeleteKey(LevelProgressBar::MapIndexKey);
    // Hidden before each call, so that finding it active afterwards shows that CategorizeSlots
    // itself turned it on.
    barObject.SetActive(false);
    bar.CategorizeSlots();
    EXPECT_TRUE(barObject.ActiveSelf());
    EXPECT_EQ(bar._currentLevelIcon->GetSprite(), icons[c.current]);
    EXPECT_EQ(bar._nextLevelIcon->GetSprite(), icons[c.next]);
  }
  EXPECT_TRUE(game.Errors().empty());
  // With no icons there is no length to wrap by. The bar was left visible by the last case, so
  // this also checks that it is actively hidden, with exactly one error logged.
  bar._levelIcons.clear();
  bar.CategorizeSlots();
  EXPECT_FALSE(barObject.ActiveSelf());
  EXPECT_EQ(game.Errors(), std::vector<std::string>{"LevelProgressBar: no level icons; the bar stays hidden"});
}

TEST(LevelProgressUITest, TheLevelPanelSlidesInThenGivesWayToTheDayPanel) {
  GameHarness game;
  auto& root = NewObject("LevelProgressUI");
  // Kept inactive until both panels are placed and assigned, so the component cannot wake with
  // null panels or with positions that are not yet set.
  root.SetActive(false);
  auto& ui = root.AddComponent<LevelProgressUI>();
  auto& day = engine::ui::RectTransform::Ensure(Child(root, "DayProgress"));
  auto& level = engine::ui::RectTransform::Ensure(Child(root, "LevelProgress"));
  // These are the resting places the panels return to when shown: -50 for the day and -150 for the
  // level. The off-screen places checked below are 100 and 200.
  day.SetAnchoredPosition({0, -50});
  level.SetAnchoredPosition({0, -150});
  ui._dayProgress = &day;
  ui._levelProgress = &level;
  root.SetActive(true);
  ui.InitializeLevelProgress();
  EXPECT_EQ(day.AnchoredPosition(), glm::vec2(0, 100));
  EXPECT_EQ(level.AnchoredPosition(), glm::vec2(0, 200));
  // The level panel has finished sliding from 200 to -150 within 0.55 s, while the day panel has
  // not moved yet.
  game.StepSeconds(0.55);
  EXPECT_EQ(level.AnchoredPosition(), glm::vec2(0, -150));
  EXPECT_EQ(day.AnchoredPosition(), glm::vec2(0, 100));
  game.StepSeconds(5.9);
  EXPECT_EQ(day.AnchoredPosition(), glm::vec2(0, 100)) << "still waiting at 6.45 s";
  // The clock now stands at 0.55 + 5.9 + 0.6 = 7.05 s. The whole exchange, level out and day in,
  // therefore falls between 6.45 s and this point.
  game.StepSeconds(0.6);
  EXPECT_EQ(day.AnchoredPosition(), glm::vec2(0, -50));
  EXPECT_EQ(level.AnchoredPosition(), glm::vec2(0, 200));
}

TEST(ContentFitterExtentionsTest, RefreshesEveryActiveBranchButNotAnInactiveOne) {
  GameHarness game;
  auto square = [](int size) { return std::make_shared<engine::Sprite>(engine::Sprite::Shape::Rectangle, glm::vec4(1.0f), size, size); };
  // Builds an object whose preferred height comes from a square sprite, and starts it at 10 by 10.
  // A height still at 10 afterwards means the fitter was not refreshed, and a height equal to the
  // sprite size means it was.
  auto fitted = [&](engine::SceneObject& o, int spriteSize) -> engine::ui::RectTransform& {
    o.AddComponent<engine::ui::Image>().SetSprite(square(spriteSize));
    o.AddComponent<engine::ui::ContentSizeFitter>().SetVerticalFit(engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    auto& rect = engine::ui::RectTransform::Ensure(o);
    rect.SetSizeDelta({10, 10});
    return rect;
  };
  auto& root = NewObject("Content");
  auto& list = Child(root, "List");
  // The list has no sprite of its own, so its expected height of 64 has to come through the layout
  // group from its single card.
  list.AddComponent<engine::ui::VerticalLayoutGroup>();
  list.AddComponent<engine::ui::ContentSizeFitter>().SetVerticalFit(engine::ui::ContentSizeFitter::FitMode::PreferredSize);
  auto& card = fitted(Child(list, "Card"), 64);
  auto& hiddenBranch = Child(root, "Hidden");
  auto& hidden = fitted(Child(hiddenBranch, "HiddenCard"), 48);
  // Only the parent is switched off; HiddenCard itself stays active. Its height stays at 10
  // because the refresh passes over the whole branch.
  hiddenBranch.SetActive(false);

  _1CodeBase::ExtensionMethods::ContentFitterExtentions::RefreshContentFitters(&engine::ui::RectTransform::Ensure(root));
  EXPECT_EQ(card.SizeDelta().y, 64.0f);
  EXPECT_EQ(engine::ui::RectTransform::Ensure(list).SizeDelta().y, 64.0f);
  EXPECT_EQ(hidden.SizeDelta().y, 10.0f);
  // A null root is accepted and does nothing; reaching the end of the test is the check.
  _1CodeBase::ExtensionMethods::ContentFitterExtentions::RefreshContentFitters(nullptr);
}

TEST(RenderTextureLocatorTest, ListsEachRenderTextureWithItsUsers) {
  GameHarness game;
  auto minimap = std::make_shared<engine::RenderTexture>(256, 128);
  minimap->SetAssetName("Minimap");
  auto spare = std::make_shared<engine::RenderTexture>(64, 64, "R16G16B16A16_SFloat");
  // No camera or material is given this texture, which produces the report line saying that no
  // object uses it directly.
  spare->SetAssetName("Spare");
  auto& camera = engine::Engine::Current().ActiveScene().CreateObject("MinimapCamera");
  camera.AddComponent<engine::Camera>().SetTargetTexture(minimap);
  auto& screen = engine::Engine::Current().ActiveScene().CreateObject("MinimapScreen");
  auto material = std::make_shared<engine::Material>();
  material->SetMainTexture(minimap);
  // The same texture fills two slots of one material, yet MinimapScreen must appear only once
  // among the users.
  material->SetTexture("_EmissionMap", minimap);
  screen.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
  auto& locator = engine::Engine::Current().ActiveScene().CreateObject("Locator");
  // The scan runs when the locator wakes, so it is held inactive until the log has been cleared.
  // Messages from the setup would otherwise break the exact comparison of lines below.
  locator.SetActive(false);
  locator.AddComponent<RenderTextureLocator>();
  game.LogSink().Clear();
  locator.SetActive(true);
  EXPECT_EQ(game.LogSink().Texts(engine::LogLevel::Info),
            (std::vector<std::string>{"RenderTextureLocator: scanning the loaded render textures",
                                      "RenderTexture \"Minimap\" (R8G8B8A8_UNorm, 256x128): used by MinimapCamera, MinimapScreen",
                                      "RenderTexture \"Spare\" (R16G16B16A16_SFloat, 64x64): no object uses it directly",
                                      "RenderTextureLocator: done"}));
}

}  // namespace
