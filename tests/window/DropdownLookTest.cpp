// A dropdown as a person meets it in the window: the open list is drawn over what lies below the
// control, and a click on a row picks it and takes the list away.
#include "WindowFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace forgerun::window_tests {
namespace {

class DropdownLookTest : public WindowTest {};

TEST_F(DropdownLookTest, TheOpenListIsDrawnAndAClickedRowIsChosen) {
  auto& scene = _engine->ActiveScene();
  scene.CreateObject("EventSystem").AddComponent<engine::ui::EventSystem>();
  auto& canvasObject = scene.CreateObject("Canvas");
  engine::ui::RectTransform::Ensure(canvasObject);
  canvasObject.AddComponent<engine::ui::Canvas>();
  canvasObject.AddComponent<engine::ui::CanvasScaler>();
  auto& cover = canvasObject.CreateChild("Cover");
  engine::ui::RectTransform::Ensure(cover).SetAnchors({0, 0}, {1, 1});
  cover.AddComponent<engine::ui::Image>().SetColor({0.1f, 0.1f, 0.1f, 1});
  auto& drop = canvasObject.CreateChild("Drop");
  auto& rect = engine::ui::RectTransform::Ensure(drop);
  rect.SetSizeDelta({600, 120});  // reference units: half of that on this 540 x 960 window
  drop.AddComponent<engine::ui::Image>().SetColor({0.3f, 0.3f, 0.8f, 1});
  auto& dropdown = drop.AddComponent<engine::ui::Dropdown>();
  auto& caption = drop.CreateChild("Caption");
  engine::ui::RectTransform::Ensure(caption).SetAnchors({0, 0}, {1, 1});
  auto& text = caption.AddComponent<engine::ui::Text>();
  text.SetRaycastTarget(false);
  dropdown.SetCaptionText(&text);
  dropdown.AddOptions({"control", "a", "b"});

  // Rows of 60 pixels below the control's bottom edge (at 450).
  const glm::vec2 centre{kWidth / 2.0f, kHeight / 2.0f};
  const glm::vec2 thirdRow{centre.x, 450.0f - 60.0f * 2 - 30.0f};
  Shot shot = Shoot();
  EXPECT_TRUE(Near(shot.AtScreen(thirdRow), {0.1f, 0.1f, 0.1f})) << Show(shot.AtScreen(thirdRow));
  engine::ui::PointerInput::Down(engine::ui::PointerInput::kMouseId, centre);
  engine::ui::PointerInput::Up(engine::ui::PointerInput::kMouseId, centre);
  shot = Shoot();
  ASSERT_TRUE(dropdown.IsExpanded());
  EXPECT_TRUE(Near(shot.AtScreen(thirdRow + glm::vec2(100, 0)), {1, 1, 1}, 0.1f)) << Show(shot.AtScreen(thirdRow));
  engine::ui::PointerInput::Down(engine::ui::PointerInput::kMouseId, thirdRow);
  engine::ui::PointerInput::Up(engine::ui::PointerInput::kMouseId, thirdRow);
  shot = Shoot(3);
  EXPECT_EQ(dropdown.Value(), 2);
  EXPECT_EQ(text.GetText(), "b");
  EXPECT_TRUE(Near(shot.AtScreen(thirdRow), {0.1f, 0.1f, 0.1f})) << Show(shot.AtScreen(thirdRow));
}

}  // namespace
}  // namespace forgerun::window_tests
