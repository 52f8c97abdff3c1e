#pragma once
// A fresh engine with a 1080 x 1920 screen, an empty pointer queue and no pending layouts, and
// builders for screen elements on the active scene.
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PointerFeed.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/core/EngineTestSupport.h"

#include <glm/glm.hpp>

#include <string>

namespace engine_ui_test {

using namespace engine;
using namespace engine::ui;

inline void ExpectNear(glm::vec2 actual, glm::vec2 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

class UiTest : public engine_test::EngineTest {
 public:
  UiTest() { Reset(); }
  ~UiTest() override { Reset(); }

  static void Reset() {
    PointerInput::Clear();
    LayoutRebuilder::Clear();
    Canvas::SetDefaultEventCamera(nullptr);
  }

  // An object with a rectangle under parent (or at the scene root).
  RectTransform& MakeRect(const std::string& name, SceneObject* parent, glm::vec2 anchoredPosition = {0, 0},
                          glm::vec2 size = {100, 100}) {
    SceneObject& o = SceneObject::Create(name, parent);
    RectTransform& rect = RectTransform::Ensure(o);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(anchoredPosition);
    return rect;
  }

  Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0, RenderMode mode = RenderMode::ScreenSpaceOverlay) {
    RectTransform& rect = MakeRect(name, nullptr);
    Canvas& canvas = rect.Object().AddComponent<Canvas>();
    canvas.SetRenderMode(mode);
    canvas.SetSortingOrder(sortingOrder);
    rect.Object().AddComponent<CanvasScaler>();
    canvas.UpdateRect();
    return canvas;
  }

  // An image placed by its centre in screen pixels on a 1080 x 1920 canvas.
  Image& MakeImage(const std::string& name, SceneObject& parent, glm::vec2 center, glm::vec2 size) {
    RectTransform& rect = MakeRect(name, &parent, center - glm::vec2(540, 960), size);
    return rect.Object().AddComponent<Image>();
  }

  EventSystem& MakeEventSystem() { return SceneObject::Create("EventSystem").AddComponent<EventSystem>(); }

  void Tap(glm::vec2 p, int pointer = 0) {
    PointerInput::Down(pointer, p);
    driver.Step();
    PointerInput::Up(pointer, p);
    driver.Step();
  }
};

}  // namespace engine_ui_test
