// The SDK's settings panel and debug window in the window: drawn, and the access field takes
// typed text after a click on it.
#include "WindowFixture.h"

#include "engine/core/ObjectTemplate.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TextInputFeed.h"
#include "publisher-sdk/Editor/SdkScreens.h"
#include "publisher-sdk/Settings/SettingManager.h"

namespace forgerun::window_tests {
namespace {

class SdkScreensLookTest : public WindowTest {};

TEST_F(SdkScreensLookTest, ThePanelIsDrawnAndTheAccessFieldTakesTypedText) {
  _engine->ActiveScene().CreateObject("EventSystem").AddComponent<engine::ui::EventSystem>();
  auto screens = engine::ObjectTemplate::Build([] {
    auto root = std::make_unique<engine::SceneObject>("Screens");
    Stellkit::BuildSettingsPanel(*root, root->AddComponent<Stellkit::SettingManager>());
    return root;
  });
  auto& object = _engine->Instantiate(*screens);
  auto& settings = *object.GetComponent<Stellkit::SettingManager>();
  Shot shot = Shoot();
  const glm::vec2 centre{kWidth / 2.0f, kHeight / 2.0f};
  EXPECT_TRUE(Near(shot.AtScreen(centre), Background(), 0.02f)) << Show(shot.AtScreen(centre));

  settings.Show();
  shot = Shoot();
  // The panel, light, over the dark backdrop.
  EXPECT_GT(shot.AtScreen(centre + glm::vec2(150, 0)).g, 0.85f) << Show(shot.AtScreen(centre + glm::vec2(150, 0)));
  EXPECT_LT(shot.AtScreen({10, 10}).g, Background().g * 0.5f) << Show(shot.AtScreen({10, 10}));

  settings.debugWindow->Object().SetActive(true);
  shot = Shoot();
  auto& field = *settings.debugWindow->pwdInput;
  // The access field: 700 x 110 reference units, 40 above the centre, at half scale here.
  glm::vec2 at = centre + glm::vec2(0, 20);
  EXPECT_TRUE(Near(shot.AtScreen(at + glm::vec2(150, 0)), {1, 1, 1}, 0.05f)) << Show(shot.AtScreen(at + glm::vec2(150, 0)));
  engine::ui::PointerInput::Down(engine::ui::PointerInput::kMouseId, at);
  engine::ui::PointerInput::Up(engine::ui::PointerInput::kMouseId, at);
  Shoot();
  ASSERT_TRUE(field.IsFocused());
  engine::ui::TextInputFeed::Type("tester");
  engine::ui::TextInputFeed::Backspace();
  Shoot();
  EXPECT_EQ(field.GetText(), "teste");
  EXPECT_EQ(field.TextComponent()->GetText(), "teste");
}

}  // namespace
}  // namespace forgerun::window_tests
