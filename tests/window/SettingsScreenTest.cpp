// The settings screen as a person sees it: the gear in the top corner, the panel in the middle
// once it is opened.
#include "WindowFixture.h"

#include "1CodeBase/Infrastructure/AssetManagement/AssetAddress.h"
#include "1CodeBase/Settings/SettingsCanvas.h"
#include "Assets/Assets.h"
#include "Assets/Look/Palette.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/ObjectTemplate.h"

namespace forgerun::window_tests {
namespace {

namespace Palette = Assets::Look::Palette;

class SettingsScreenTest : public WindowTest {};

TEST_F(SettingsScreenTest, TheGearOpensThePanelOverADimmedScreen) {
  Assets::RegisterAll();
  auto* prototype = dynamic_cast<engine::ObjectTemplate*>(engine::AssetCatalogue::Instance().LoadNow(
      _1CodeBase::Infrastructure::AssetManagement::AssetAddress::SettingsCanvas));
  ASSERT_NE(prototype, nullptr);
  auto& canvas = _engine->Instantiate(*prototype);
  Shot closed = Shoot();
  ExpectLayout("settings closed");
  // The gear's button in the top right corner; the rest is the background.
  EXPECT_FALSE(Near(closed.AtScreen({kWidth - 45.0f, kHeight - 45.0f}), Background()));
  EXPECT_TRUE(Near(closed.AtScreen({kWidth / 2.0f, kHeight / 2.0f}), Background()));

  canvas.GetComponent<_1CodeBase::Settings::SettingsCanvas>()->OpenPanel();
  Shot open = Shoot();
  ExpectLayout("settings open");
  // The white card in the middle, the dim veil at the edges.
  glm::vec3 card = open.AtScreen({80.0f, 340.0f});
  EXPECT_GT(card.r, 0.85f) << Show(card);
  glm::vec3 edge = open.AtScreen({5.0f, 5.0f});
  EXPECT_LT(glm::length(edge), glm::length(Background())) << Show(edge);
}

}  // namespace
}  // namespace forgerun::window_tests
