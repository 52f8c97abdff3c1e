/*
 * Drives the boss banner by raising the level-started event by hand, then reads positions, alpha
 * and active state off the scene while simulated time passes. One test takes the banner out of an
 * instantiated level canvas, the other builds a small hierarchy without a fade group. Both helpers
 * return the same bundle of pointers, so the assertions need no further lookups.
 */
#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "1CodeBase/UI/Boss/BossLevelIntro.h"
#include "Assets/Finish/BossIntroBanner.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectTemplate.h"
#include "harness/GameHarness.h"

#include <gtest/gtest.h>

namespace forgerun::testing {
namespace {

using _1CodeBase::GameLogic::LevelLogic::Level;
using _1CodeBase::UI::Boss::BossLevelIntro;

// Plain pointers into the scene. The struct owns none of them, so it is good only while the scene
// objects live.
struct Banner {
  BossLevelIntro* intro;
  engine::SceneObject* panel;
  engine::ui::RectTransform* icon;
  engine::ui::RectTransform* text;
};

// Passing false leaves the CanvasGroup off the panel, which is the case that must log an error
// instead of showing the banner.
Banner MakeBanner(bool withFadeGroup) {
  auto& root = engine::SceneObject::Create("BossIntro");
  engine::ui::RectTransform::Ensure(root);
  auto& panel = root.CreateChild("BossIntroPanel");
  engine::ui::RectTransform::Ensure(panel);
  if (withFadeGroup) panel.AddComponent<engine::ui::CanvasGroup>();
  panel.SetActive(false);
  auto& icon = engine::ui::RectTransform::Ensure(panel.CreateChild("Icon"));
  icon.SetAnchoredPosition({0.0f, 200.0f});
  auto& text = engine::ui::RectTransform::Ensure(panel.CreateChild("Text"));
  text.SetAnchoredPosition({0.0f, -100.0f});
  // Fields are set before it wakes, as a template would have them.
  root.SetActive(false);
  auto& intro = root.AddComponent<BossLevelIntro>();
  intro._bossIntroPanel = &panel;
  intro._icon = &icon;
  intro._text = &text;
  root.SetActive(true);
  return {&intro, &panel, &icon, &text};
}

// The banner as the level screen carries it.
Banner TemplateBanner() {
  auto root = std::make_unique<engine::SceneObject>("Level_Canvas");
  engine::ui::RectTransform::Ensure(*root);
  Assets::Finish::BuildBossIntroBanner(*root);
  // The built root is moved into the template, so the lookups below go to the instantiated screen
  // and not to the root.
  auto& screen = engine::Instantiate(engine::ObjectTemplate(std::move(root)));
  auto* intro = screen.FindComponentInChildren<BossLevelIntro>();
  auto* panel = intro->_bossIntroPanel.Get();
  return {intro, panel, intro->_icon.Get(), intro->_text.Get()};
}

TEST(BossIntro, SweepsAcrossForTwoAndAHalfSecondsOnBossLevelsOnly) {
  GameHarness game;
  Banner b = TemplateBanner();
  auto& levelObject = engine::SceneObject::Create("Level");
  auto& level = levelObject.AddComponent<Level>();
  Level::OnLevelStarted.Raise(&level);
  EXPECT_FALSE(b.panel->ActiveSelf()) << "a normal level shows no banner";
  level.IsBossLevel = true;
  // The same level object is raised again with its flag changed, so the flag has to be read at the
  // moment of the event.
  Level::OnLevelStarted.Raise(&level);
  EXPECT_TRUE(b.panel->ActiveSelf());
  EXPECT_FLOAT_EQ(b.icon->AnchoredPosition().x, -1000.0f);
  EXPECT_FLOAT_EQ(b.icon->AnchoredPosition().y, 70.0f);
  EXPECT_FLOAT_EQ(b.text->AnchoredPosition().x, 1000.0f);
  game.StepSeconds(1.0);
  EXPECT_NEAR(b.icon->AnchoredPosition().x, 0.0f, 1.0f);
  EXPECT_NEAR(b.panel->GetComponent<engine::ui::CanvasGroup>()->Alpha(), 1.0f, 1e-4f);
  // The clock now stands at 2.4 s, just before the 2.5 s end. The 0.2 s step further down takes it
  // to 2.6 s, so the two checks bracket the end.
  game.StepSeconds(1.4);
  EXPECT_TRUE(b.panel->ActiveSelf());
  EXPECT_GT(b.icon->AnchoredPosition().x, 900.0f) << "the icon leaves to the right";
  EXPECT_LT(b.text->AnchoredPosition().x, -900.0f) << "the text leaves to the left";
  game.StepSeconds(0.2);
  EXPECT_FALSE(b.panel->ActiveSelf());
}

TEST(BossIntro, WithoutAFadeGroupItSaysSoAndShowsNothing) {
  GameHarness game;
  Banner b = MakeBanner(false);
  // The error is already there before a level starts, so it comes from building and waking the
  // banner.
  EXPECT_EQ(game.Errors().size(), 1u);
  auto& level = engine::SceneObject::Create("Level").AddComponent<Level>();
  level.IsBossLevel = true;
  Level::OnLevelStarted.Raise(&level);
  // Three seconds outlast the 2.5 s sweep. The error count must still be one afterwards, so the
  // level start adds no second report.
  game.StepSeconds(3.0);
  EXPECT_FALSE(b.panel->ActiveSelf());
  EXPECT_EQ(game.Errors().size(), 1u);
}

}  // namespace
}  // namespace forgerun::testing
