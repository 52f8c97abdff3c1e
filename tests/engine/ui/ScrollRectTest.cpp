#include "tests/engine/ui/UiTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

namespace engine_ui_test {
namespace {

// A vertical scroll view of 600 x 800 at the screen's centre over 2000 of content, top aligned.
class ScrollRectTest : public UiTest {
 public:
  ScrollRectTest() : events(MakeEventSystem()), canvas(MakeCanvas("Canvas")) {
    Image& view = MakeImage("Scroll", canvas.Object(), {540, 960}, {600, 800});
    view.Object().AddComponent<RectMask2D>();
    scroll = &view.Object().AddComponent<ScrollRect>();
    content = &MakeRect("Content", &view.Object(), {0, 0}, {0, 2000});
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
  }

  float ContentY() const { return content->AnchoredPosition().y; }
  // Drags from the screen's centre, `step` pixels up per frame for `frames` frames, then lets go;
  // gives where the content was just before the release.
  float Fling(float step, int frames) {
    glm::vec2 p{540, 960};
    PointerInput::Down(0, p);
    driver.Step();
    for (int i = 0; i < frames; ++i) {
      p.y += step;
      PointerInput::Move(0, p);
      driver.Step();
    }
    float held = ContentY();
    PointerInput::Up(0, p);
    driver.Step();
    return held;
  }

  EventSystem& events;
  Canvas& canvas;
  ScrollRect* scroll;
  RectTransform* content;
};

struct NormalizedCase {
  float normalized;
  float contentY;
};

class NormalizedCases : public ScrollRectTest, public ::testing::WithParamInterface<NormalizedCase> {};

TEST_P(NormalizedCases, NormalizedPositionMapsToTheContentsOffset) {
  scroll->SetVerticalNormalizedPosition(GetParam().normalized);
  EXPECT_NEAR(ContentY(), GetParam().contentY, 1e-2f);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), GetParam().normalized, 1e-4f);
  driver.Step(10);
  EXPECT_NEAR(ContentY(), GetParam().contentY, 1e-2f);
}

// 1200 of the content is hidden: 1 shows the top, 0 the bottom.
INSTANTIATE_TEST_SUITE_P(Table, NormalizedCases,
                         ::testing::Values(NormalizedCase{1.0f, 0.0f}, NormalizedCase{0.5f, 600.0f}, NormalizedCase{0.0f, 1200.0f},
                                           NormalizedCase{0.25f, 900.0f}));

TEST_F(ScrollRectTest, StartsAtTheTopAndReportsChanges) {
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-5f);
  std::vector<float> seen;
  auto sub = scroll->OnValueChanged().AddListener([&](glm::vec2 v) { seen.push_back(v.y); });
  driver.Step();
  content->SetAnchoredPosition({0, 300});
  driver.Step();
  ASSERT_FALSE(seen.empty());
  EXPECT_NEAR(seen.back(), 0.75f, 1e-4f);
}

TEST_F(ScrollRectTest, ADragMovesTheContentWithTheFingerThenItGlidesAndStops) {
  float held = Fling(20, 5);
  // The drag starts with the move past the threshold, then follows the finger exactly.
  EXPECT_NEAR(held, 80.0f, 1e-3f);
  EXPECT_GT(scroll->Velocity().y, 300.0f);
  float released = ContentY();
  EXPECT_GT(released, held);  // already gliding in the release frame
  driver.Step(30);
  float gliding = ContentY();
  EXPECT_GT(gliding, released + 50);
  driver.Step(400);
  EXPECT_EQ(scroll->Velocity(), glm::vec2(0.0f));
  float stopped = ContentY();
  driver.Step(10);
  EXPECT_EQ(ContentY(), stopped);
  EXPECT_LT(stopped, 1200.0f);
}

TEST_F(ScrollRectTest, StopMovementEndsTheGlideAtOnce) {
  Fling(20, 5);
  driver.Step(5);
  scroll->StopMovement();
  float here = ContentY();
  driver.Step(30);
  EXPECT_EQ(ContentY(), here);
}

TEST_F(ScrollRectTest, AContentPositionSetDirectlySticks) {
  content->SetAnchoredPosition({0, 480});
  driver.Step(30);
  EXPECT_NEAR(ContentY(), 480.0f, 1e-4f);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.6f, 1e-4f);
  // Through the base transform, as the level path scrolls to its current icon.
  Transform& t = *content;
  t.SetLocalPosition({0, t.LocalPosition().y + 120, 0});
  driver.Step(30);
  EXPECT_NEAR(ContentY(), 600.0f, 1e-3f);
}

TEST_F(ScrollRectTest, TheWheelScrollsBySensitivityAndElasticEdgesSpringBack) {
  scroll->SetScrollSensitivity(40);
  PointerInput::Scroll({540, 960}, {0, -3});  // towards the user: further down the content
  driver.Step();
  EXPECT_NEAR(ContentY(), 120.0f, 1e-3f);

  PointerInput::Scroll({540, 960}, {0, 10});  // past the top
  driver.Step();
  EXPECT_LT(ContentY(), 0.0f);
  driver.Step(120);
  EXPECT_NEAR(ContentY(), 0.0f, 1.0f);

  scroll->SetMovementType(ScrollRect::MovementType::Clamped);
  PointerInput::Scroll({540, 960}, {0, 10});
  driver.Step();
  EXPECT_NEAR(ContentY(), 0.0f, 1e-3f);
}

TEST_F(ScrollRectTest, DraggingACardScrollsInsteadOfClickingIt) {
  Image& card = MakeImage("Card", content->Object(), {540, 960}, {200, 200});
  card.GetTransform().SetPosition({540, 960, 0});
  int clicks = 0;
  auto& button = card.Object().AddComponent<Button>();
  auto sub = button.OnClick().AddListener([&] { ++clicks; });
  EXPECT_NEAR(Fling(20, 3), 40.0f, 1e-3f);
  EXPECT_EQ(clicks, 0);
  scroll->StopMovement();
  Tap(card.Rect()->ScreenRect().Center());
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine_ui_test
