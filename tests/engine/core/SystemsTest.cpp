// Every system belongs to one engine: a second engine in the same process starts clean and
// leaves the first one's state as it was.
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/Devices.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/TemporaryDataDirectory.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::input::Devices;
using engine::input::PointerDevice;

// What one engine was given; Check reads it back through the static facades.
struct World {
  int width;
  int pref;
  const char* key;
  float target = 0.0f;

  // Works on whichever engine is current at the call. The tween's lambdas capture this, so a World
  // must outlive the engine it filled; the test declares both worlds ahead of both engines.
  void Fill() {
    engine::Screen::SetSize(width, width * 2);
    engine::Preferences::SetInt("k", pref);
    engine::AssetCatalogue::Instance().Register<engine::TextAsset>(
        key, [] { return std::make_shared<engine::TextAsset>("x"); });
    auto& box = engine::SceneObject::Create("Box");
    box.GetTransform().SetPosition({static_cast<float>(width), 0.0f, 0.0f});
    box.AddComponent<engine::BoxCollider>();
    engine::Tween::To([this] { return target; }, [this](float v) { target = v; }, 1.0f, 10.0f);
    Devices::Press(PointerDevice::Touchscreen, {static_cast<float>(width), 1.0f});
    // One step of 0.02 leaves the tween unfinished: Check counts it as still active, and the test
    // later expects target to keep growing.
    engine::Engine::Current().Step(0.02f);
  }

  void Check(const char* otherKey, int otherWidth) const {
    EXPECT_EQ(engine::Screen::Width(), width);
    EXPECT_EQ(engine::Preferences::GetInt("k"), pref);
    EXPECT_TRUE(engine::AssetCatalogue::Instance().Has(key));
    EXPECT_FALSE(engine::AssetCatalogue::Instance().Has(otherKey));
    // The ray starts at z = -5 and runs along +z, so it meets the box that Fill put at x = width,
    // z = 0. For widths 500 and 700 the boxes lie 200 apart, and a hit at otherWidth would mean
    // the two physics worlds are mixed.
    auto own = engine::Physics::CastRay({static_cast<float>(width), 0.0f, -5.0f}, {0.0f, 0.0f, 1.0f});
    ASSERT_TRUE(own);
    EXPECT_FALSE(engine::Physics::CastRay({static_cast<float>(otherWidth), 0.0f, -5.0f}, {0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(engine::TweenRunner::Current().ActiveCount(), 1u);
    EXPECT_EQ(Devices::Position(PointerDevice::Touchscreen).x, static_cast<float>(width));
  }
};

TEST(Systems, TwoEnginesInOneProcessShareNothing) {
  engine::Log::SetStderrEnabled(false);
  engine::TemporaryDataDirectory dir;
  World a{500, 1, "OnlyA"};
  World b{700, 2, "OnlyB"};
  engine::Engine first;
  a.Fill();
  {
    // From here the static facades answer for second while first is still alive. Leaving the scope
    // destroys second, and a.Check below relies on the facades answering for first again.
    engine::Engine second;
    EXPECT_EQ(engine::Screen::Width(), 1080);
    EXPECT_FALSE(engine::Preferences::HasKey("k"));
    EXPECT_FALSE(engine::AssetCatalogue::Instance().Has("OnlyA"));
    EXPECT_FALSE(engine::Physics::CastRay({500.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(engine::TweenRunner::CurrentOrNull(), nullptr);
    EXPECT_FALSE(Devices::IsPressed(PointerDevice::Touchscreen));
    b.Fill();
    b.Check("OnlyA", 500);
  }
  a.Check("OnlyB", 700);
  const float aBefore = a.target;
  const float bBefore = b.target;
  // b outlives second, so its target can still be read; a step of first must move a.target alone.
  first.Step(0.02f);
  EXPECT_GT(a.target, aBefore);
  EXPECT_EQ(b.target, bBefore) << "the second engine's tween went with it";
}

}  // namespace
