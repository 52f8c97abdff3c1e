// The desktop ad stand-in as a player meets it: a full-screen test ad with a close button in the
// top right corner, closed with the mouse.
#include "WindowFixture.h"

#include "engine/platform/MainThreadDispatcher.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerFeed.h"
#include "publisher-sdk/Platform/DesktopAdMediation.h"

namespace forgerun::window_tests {
namespace {

class AdStandInTest : public WindowTest {};

TEST_F(AdStandInTest, TheTestAdCoversTheScreenAndItsCloseButtonClosesIt) {
  _engine->ActiveScene().CreateObject("EventSystem").AddComponent<engine::ui::EventSystem>();
  auto ads = std::make_shared<Stellkit::DesktopAdMediation>();
  int hidden = 0;
  auto sub = ads->Events(Stellkit::AdKind::Rewarded).hidden.Subscribe([&](const std::string&, const Stellkit::AdInfo&) { ++hidden; });
  // The stand-in answers through the main-thread dispatcher, which the SDK root installs.
  auto drain = engine::platform::MainThreadDispatcher::Install(*_engine);
  ads->Load(Stellkit::AdKind::Rewarded, "rewarded-unit");
  Shoot();
  ASSERT_TRUE(ads->IsReady(Stellkit::AdKind::Rewarded, "rewarded-unit"));
  ads->Show(Stellkit::AdKind::Rewarded, "rewarded-unit");

  Shot shot = Shoot();
  glm::vec3 middle = shot.AtScreen({kWidth / 2.0f, kHeight / 4.0f});
  EXPECT_TRUE(Near(middle, {0.08f, 0.08f, 0.12f}, 0.08f)) << Show(middle);
  // The close button: 140 x 140 reference units, 40 from the corner, at half scale here.
  glm::vec2 close{kWidth - 20.0f - 35.0f, kHeight - 20.0f - 35.0f};
  glm::vec3 button = shot.AtScreen(close - glm::vec2(28.0f, 0.0f));  // beside the white "X"
  EXPECT_GT(button.r, 0.6f) << Show(button);
  EXPECT_LT(button.g, 0.4f) << Show(button);

  engine::ui::PointerInput::Down(engine::ui::PointerInput::kMouseId, close);
  engine::ui::PointerInput::Up(engine::ui::PointerInput::kMouseId, close);
  shot = Shoot(3);
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(ads->Overlay(), nullptr);
  EXPECT_FALSE(Near(shot.AtScreen({kWidth / 2.0f, kHeight / 4.0f}), {0.08f, 0.08f, 0.12f}, 0.02f));
}

}  // namespace
}  // namespace forgerun::window_tests
