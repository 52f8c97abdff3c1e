#include "tests/engine/ui/UiTestSupport.h"

#include "engine/ui/RectCollider2D.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <vector>

namespace engine_ui_test {
namespace {

using Log = std::vector<std::string>;

class ContactRecorder : public Component, public ITrigger2DHandler {
 public:
  explicit ContactRecorder(Log* log) : log(log) {}
  void OnTriggerEnter2D(RectCollider2D& other) override { log->push_back(Object().Name() + "+" + other.Object().Name()); }
  void OnTriggerExit2D(RectCollider2D& other) override { log->push_back(Object().Name() + "-" + other.Object().Name()); }
  Log* log;
};

// A pointer sliding over a bar of tiles, as on the end-of-run screen.
class Contacts2DTest : public UiTest {
 public:
  Contacts2DTest() : canvas(MakeCanvas("Canvas")) {
    pointer = &Collider("Pointer", {100, 500}, {20, 60});
    Collider("Tile1", {200, 500}, {100, 40});
    Collider("Tile2", {300, 500}, {100, 40});
  }

  RectTransform& Collider(const std::string& name, glm::vec2 center, glm::vec2 size) {
    Image& image = MakeImage(name, canvas.Object(), center, size);
    image.Object().AddComponent<RectCollider2D>();
    image.Object().AddComponent<ContactRecorder>(&log);
    return *image.Rect();
  }
  void MoveTo(float x) {
    pointer->SetAnchoredPosition({x - 540, 500 - 960});
    driver.Step();
  }

  Canvas& canvas;
  RectTransform* pointer;
  Log log;
};

TEST_F(Contacts2DTest, EnterAndExitFollowTheMoveWithTheOtherElement) {
  driver.Step();
  EXPECT_TRUE(log.empty());
  MoveTo(200);
  EXPECT_EQ(log, (Log{"Pointer+Tile1", "Tile1+Pointer"}));
  log.clear();
  MoveTo(210);  // still on it: nothing new
  EXPECT_TRUE(log.empty());
  MoveTo(300);  // off the first, onto the second in one frame: the exit comes first
  EXPECT_EQ(log, (Log{"Pointer-Tile1", "Tile1-Pointer", "Pointer+Tile2", "Tile2+Pointer"}));
  log.clear();
  MoveTo(250);  // on the boundary between both: touching both
  EXPECT_EQ(log, (Log{"Pointer+Tile1", "Tile1+Pointer"}));
}

TEST_F(Contacts2DTest, EdgesThatOnlyMeetDoNotTouch) {
  MoveTo(140);  // pointer spans 130..150, the tile starts at 150
  EXPECT_TRUE(log.empty());
  MoveTo(141);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(Contacts2DTest, ATurnedColliderIsTestedAsTurned) {
  // A 200 x 10 bar above the pointer's path; upright it reaches down onto the tile's top.
  RectTransform& bar = Collider("Bar", {200, 580}, {200, 10});
  driver.Step();
  EXPECT_TRUE(log.empty());
  bar.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
  driver.Step();
  EXPECT_EQ(log, (Log{"Tile1+Bar", "Bar+Tile1"}));
}

TEST_F(Contacts2DTest, LeavingByDeactivationIsSilentAndComingBackEntersAgain) {
  MoveTo(200);
  log.clear();
  pointer->Object().SetActive(false);
  driver.Step();
  EXPECT_TRUE(log.empty());
  pointer->Object().SetActive(true);
  driver.Step();
  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, (Log{"Pointer+Tile1", "Tile1+Pointer"}));
  log.clear();
  eng.DestroyNow(pointer->Object());
  driver.Step();
  EXPECT_TRUE(log.empty());
}

TEST_F(Contacts2DTest, AHandlerMayDestroyTheOtherElement) {
  class Eater : public Component, public ITrigger2DHandler {
   public:
    void OnTriggerEnter2D(RectCollider2D& other) override { engine::DestroyNow(other.Object()); }
  };
  pointer->Object().AddComponent<Eater>();
  MoveTo(200);
  EXPECT_EQ(log, (Log{"Pointer+Tile1"}));  // the tile is gone before it is told
  log.clear();
  MoveTo(300);
  EXPECT_EQ(log, (Log{"Pointer+Tile2"}));
}

}  // namespace
}  // namespace engine_ui_test
