// Screens: a hit test over a full screen of widgets, and the layout of a scroll view of cards.
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace engine;
using namespace engine::ui;

// Builds widget trees in code and times two operations on them: finding what lies under a screen
// point, and laying out a scroll view's content. Each tree grows from a canvas root through one
// helper that creates a node under its parent and sets its size and anchored position. Both
// benchmarks perform the operation once before timing and check the outcome, so a wrongly built
// scene is reported as an error instead of as a time.
RectTransform& Rect(const std::string& name, SceneObject* parent, glm::vec2 anchored, glm::vec2 size) {
  SceneObject& o = SceneObject::Create(name, parent);
  RectTransform& r = RectTransform::Ensure(o);
  r.SetSizeDelta(size);
  r.SetAnchoredPosition(anchored);
  return r;
}

// The root rect has the same size as the screen, which lets the hit test work out its point from
// anchored positions.
Canvas& MakeCanvas() {
  Screen::SetSize(1080, 1920);
  RectTransform& root = Rect("Canvas", nullptr, {0, 0}, {1080, 1920});
  root.Object().AddComponent<CanvasScaler>();
  return root.Object().AddComponent<Canvas>();
}

// 300 widgets: 20 panels of 15 buttons, each button an image with a label and an icon that
// do not catch the pointer, as a merge-table screen is built.
void BM_UiHitTest300Widgets(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  Engine eng;
  Canvas& canvas = MakeCanvas();
  int widgets = 0;
  for (int p = 0; p < 20; ++p) {
    // Panel centres run from -900 to 905 in steps of 95, so panels 90 high leave gaps of 5 and
    // stay within the half height of 960.
    RectTransform& panel = Rect("Panel", &canvas.Object(), {0, -900 + p * 95.0f}, {1080, 90});
    for (int b = 0; b < 5; ++b) {
      RectTransform& button = Rect("Button", &panel.Object(), {-400 + b * 200.0f, 0}, {180, 80});
      button.Object().AddComponent<Image>();
      button.Object().AddComponent<Button>();
      Rect("Label", &button.Object(), {0, 0}, {160, 40}).Object().AddComponent<Text>().SetRaycastTarget(false);
      Rect("Icon", &button.Object(), {60, 0}, {40, 40}).Object().AddComponent<Image>();
      // Counts the button, its label and its icon: 20 panels of 5 buttons with 3 widgets each make
      // 300. Panels are not counted.
      widgets += 3;
    }
  }
  if (widgets != 300) state.SkipWithError("expected 300 widgets");
  // Brings the canvases up to date before the first query, outside the timing.
  Canvas::ForceUpdateCanvases();
  // Screen centre (540, 960) plus the offset of button 3 in panel 5, (200, -425), gives (740,
  // 535), the middle of that button. The icon starts 40 units to the right, so it is not under the
  // point.
  glm::vec2 point{540 + 200, 960 - 900 + 5 * 95.0f};
  if (Raycaster::RaycastAll(point).empty()) state.SkipWithError("the point misses");
  for (auto _ : state) benchmark::DoNotOptimize(Raycaster::RaycastAll(point));
}
BENCHMARK(BM_UiHitTest300Widgets)->Unit(benchmark::kMicrosecond);

// A scroll view of 40 cards in a two-column grid whose content fits its rows, rebuilt at once
// (the books screen after a rebuild).
void BM_UiLayoutScrollViewOf40Cards(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  Engine eng;
  Canvas& canvas = MakeCanvas();
  RectTransform& view = Rect("Scroll", &canvas.Object(), {0, 0}, {1000, 1600});
  view.Object().AddComponent<Image>();
  view.Object().AddComponent<RectMask2D>();
  auto& scroll = view.Object().AddComponent<ScrollRect>();
  RectTransform& content = Rect("Content", &view.Object(), {0, 0}, {0, 0});
  // Stretched across the view's top edge with zero size delta, the content is 1000 wide, exactly
  // two 480 cells, one gap of 20 and 10 of padding on each side. The top pivot makes added height
  // extend downwards.
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({0.5f, 1});
  scroll.SetContent(&content);
  auto& grid = content.Object().AddComponent<GridLayoutGroup>();
  grid.SetCellSize({480, 515});
  grid.SetSpacing({20, 20});
  grid.SetPadding({10, 10, 75, 75});
  grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  grid.SetConstraintCount(2);
  // Turns the grid's preferred height into the content's own height, which the check below depends
  // on.
  content.Object().AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  for (int i = 0; i < 40; ++i) {
    RectTransform& card = Rect("Card", &content.Object(), {0, 0}, {100, 100});
    card.Object().AddComponent<Image>();
    RectTransform& icon = Rect("Icon", &card.Object(), {0, 60}, {0, -200});
    // With stretched anchors the size delta is relative to the card: full width, and 200 less than
    // its height.
    icon.SetAnchors({0, 0}, {1, 1});
    icon.Object().AddComponent<Image>();
    Rect("Effect", &card.Object(), {0, -150}, {400, 50}).Object().AddComponent<Text>().SetText("X1.5 DAMAGE");
    RectTransform& upgrade = Rect("Upgrade", &card.Object(), {0, -220}, {300, 70});
    upgrade.Object().AddComponent<Image>();
    upgrade.Object().AddComponent<Button>();
    Rect("Price", &upgrade.Object(), {0, 0}, {0, 0}).Object().AddComponent<Text>().SetText("250");
  }
  LayoutRebuilder::ForceRebuildLayoutImmediate(content);
  // 40 cards in two columns make 20 rows: 150 of padding, 10300 of cells and 380 of gaps, 10830 in
  // all. Whole numbers of this size are exact in a float, so the comparison needs no tolerance.
  if (content.Size().y != 150 + 20 * 515 + 19 * 20) state.SkipWithError("unexpected content height");
  for (auto _ : state) {
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    benchmark::DoNotOptimize(content.Size());
  }
}
BENCHMARK(BM_UiLayoutScrollViewOf40Cards)->Unit(benchmark::kMicrosecond);

}  // namespace
