/*
 * Checks how assets are found, loaded, typed and released, and how a loaded scene takes over from
 * the active one. Catalogue loads are asynchronous: a test starts a task or handle, steps the
 * driver until it completes, and then reads the result, which throws if the load failed. The
 * catalogue and the path-based resources are process-wide, so tests register what they need
 * themselves. The sprite test needs neither and looks at the rasterised pixels.
 */
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneAsset.h"
#include "engine/assets/SceneLoading.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "engine/time/HeadlessDriver.h"

#include <gtest/gtest.h>

namespace {

using engine::AssetCatalogue;

class CatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderrEnabled(false);
    // Both assets carry the label "ui" but differ in type, which is what the label filter and the
    // type mismatch tests rely on.
    cat.Register<engine::TextAsset>("Text", [] { return std::make_shared<engine::TextAsset>("hello"); }, {"ui"});
    cat.Register<engine::ObjectTemplate>("Thing", [] {
      return std::make_shared<engine::ObjectTemplate>(std::make_unique<engine::SceneObject>("Thing"));
    }, {"ui", "world"});
  }

  // Stops after maxFrames even if the task is still pending, and does not report that; the
  // caller's checks on the result have to notice. A failed task counts as completed and its error
  // stays inside until Result() is called.
  template <class T>
  engine::Task<T>& Finish(engine::Task<T>& t, int maxFrames = 20) {
    driver.StepUntil([&] { return t.IsCompleted(); }, maxFrames);
    return t;
  }

  // Must stay above driver, which is built from it: members are initialised in declaration order
  // and destroyed in reverse.
  engine::Engine eng;
  AssetCatalogue& cat = AssetCatalogue::Instance();
  engine::HeadlessDriver driver{eng};
};

// Latency 0 means the handle is done as soon as LoadAsync returns, with no frame stepped. The
// count of three at the end shows that loads are counted per request, even for the same key.
TEST_F(CatalogueTest, LoadsCompleteAfterTheirLatencyInFrames) {
  struct Case {
    int latency;
    int framesToComplete;
  };
  for (Case c : {Case{0, 0}, Case{1, 1}, Case{4, 4}}) {
    cat.SetLatency("Text", c.latency);
    auto handle = cat.LoadAsync("Text");
    int frames = 0;
    // The limit of 10 frames turns a load that does not finish into a failed comparison instead of
    // an endless loop.
    while (!handle.IsDone() && frames < 10) {
      driver.Step();
      ++frames;
    }
    EXPECT_EQ(frames, c.framesToComplete) << "latency " << c.latency;
    EXPECT_EQ(static_cast<engine::TextAsset*>(handle.Result())->Text(), "hello");
  }
  EXPECT_EQ(cat.LoadsStarted("Text"), 3);
}

// Asking for the wrong type gives null, not an error. The factory makes a new TextAsset at each
// call, so equal pointers mean that the loads share one asset.
TEST_F(CatalogueTest, TypedLoadsYieldNothingOnAMismatchAndTheSameAssetEachTime) {
  auto asText = cat.LoadAsync<engine::TextAsset>("Text");
  auto asTemplate = cat.LoadAsync<engine::ObjectTemplate>("Text");
  auto again = cat.LoadAsync<engine::TextAsset>("Text");
  Finish(asText);
  Finish(asTemplate);
  Finish(again);
  EXPECT_NE(asText.Result(), nullptr);
  EXPECT_EQ(asTemplate.Result(), nullptr);
  EXPECT_EQ(again.Result(), asText.Result());
}

// The load itself succeeds; the type is applied when the result is handed out. Copies of a handle
// refer to the same load, and both waits have to complete with null.
TEST_F(CatalogueTest, AHandleOfOneTypeYieldsNothingForAnAssetOfAnother) {
  auto handle = cat.LoadAsync("Text", engine::kAssetType<engine::ObjectTemplate>);
  auto shared = handle;
  auto first = handle.Wait();
  auto second = shared.Wait();
  Finish(first);
  Finish(second);
  EXPECT_TRUE(handle.Succeeded());
  EXPECT_EQ(first.Result(), nullptr);
  EXPECT_EQ(second.Result(), nullptr);
}

// "Text" is registered but told to fail, "Unknown" was not registered; both must end in the same
// error type, with the key in single quotes in its message.
TEST_F(CatalogueTest, FailuresNameTheKey) {
  cat.SetLoadFailure("Text");
  struct Case {
    const char* key;
  };
  for (Case c : {Case{"Text"}, Case{"Unknown"}}) {
    auto t = cat.LoadAsync<engine::TextAsset>(c.key);
    Finish(t);
    try {
      t.Result();
      ADD_FAILURE() << c.key << " loaded";
    } catch (const engine::AssetLoadError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("'") + c.key + "'"), std::string::npos) << e.what();
    }
  }
}

// A label that no asset carries gives an empty list, not a failure.
TEST_F(CatalogueTest, LabelsFilterByType) {
  auto any = cat.LocationsByLabel("ui");
  auto templates = cat.LocationsByLabel("ui", std::type_index(typeid(engine::ObjectTemplate)));
  auto none = cat.LocationsByLabel("nothing");
  Finish(any);
  Finish(templates);
  Finish(none);
  EXPECT_EQ(any.Result(), (std::vector<std::string>{"Text", "Thing"}));
  EXPECT_EQ(templates.Result(), (std::vector<std::string>{"Thing"}));
  EXPECT_TRUE(none.Result().empty());
}

TEST_F(CatalogueTest, ReleaseFailureIsATestControl) {
  auto h = cat.LoadAsync("Text");
  cat.Release(h);
  EXPECT_EQ(cat.ReleasesDone("Text"), 1);
  cat.SetReleaseFailure("Text");
  EXPECT_THROW(cat.Release(h), engine::AssetLoadError);
  // Still 1: a release that throws is not counted.
  EXPECT_EQ(cat.ReleasesDone("Text"), 1);
}

// Loading and activating are separate steps. Until activation nothing wakes, the old scene stays
// active and its objects live; activation then wakes the new objects and destroys the old ones,
// apart from those marked to be kept.
TEST_F(CatalogueTest, SceneLoadIsDeferredUntilActivation) {
  int woke = 0;
  struct Counter : engine::Component {
    int* count = nullptr;
    void OnWake() override { ++*count; }
  };
  cat.Register<engine::SceneAsset>("Level", [&] {
    return std::make_shared<engine::SceneAsset>([&](engine::Scene& s) {
      // The counter pointer is set after AddComponent has returned, so this depends on OnWake
      // waiting for activation; an earlier wake would go through a null pointer.
      s.CreateObject("A").AddComponent<Counter>().count = &woke;
    });
  });
  auto& kept = engine::SceneObject::Create("Kept");
  engine::KeepAcrossScenes(kept);
  engine::SceneObject::Create("Dropped");
  // The object just created is the last root. The reference turns false once its object is
  // destroyed, which a plain pointer could not show.
  engine::Ref<engine::SceneObject> dropped = eng.ActiveScene().Roots().back().get();

  auto load = engine::SceneLoading::LoadSceneAsync("Level");
  Finish(load);
  auto loaded = std::move(load.Result());
  EXPECT_EQ(woke, 0);
  EXPECT_EQ(engine::ActiveSceneName(), "Untitled");
  EXPECT_TRUE(dropped);

  auto activation = loaded->ActivateAsync();
  Finish(activation);
  activation.Result();
  EXPECT_EQ(woke, 1);
  EXPECT_EQ(engine::ActiveSceneName(), "Level");
  EXPECT_FALSE(dropped);
  EXPECT_TRUE(kept.IsAlive());
}

// An asset can be registered as a factory or as a finished object. The factory runs once at the
// first load, so later loads, including the one with the wrong type, leave built at 1.
TEST(Resources, LoadByPathAndAllOfAFolderInPathOrder) {
  // The registry is static and outlives the test, so it is emptied before and after.
  engine::Resources::Clear();
  int built = 0;
  engine::Resources::Register("Data/B", [&] {
    ++built;
    return std::make_shared<engine::TextAsset>("b");
  });
  engine::Resources::Register("Data/A", std::make_shared<engine::TextAsset>("a"));
  engine::Resources::Register("Data/Sub/C", std::make_shared<engine::TextAsset>("c"));
  engine::Resources::Register("Other/D", std::make_shared<engine::TextAsset>("d"));
  EXPECT_EQ(built, 0) << "built on first load only";
  EXPECT_EQ(engine::Resources::Load<engine::TextAsset>("Data/B")->Text(), "b");
  EXPECT_EQ(engine::Resources::Load<engine::TextAsset>("Data/B")->AssetName(), "B");
  EXPECT_EQ(engine::Resources::Load<engine::ObjectTemplate>("Data/B"), nullptr);
  EXPECT_EQ(engine::Resources::Load<engine::TextAsset>("Data/Missing"), nullptr);
  EXPECT_EQ(built, 1);
  std::vector<std::string> texts;
  for (auto* t : engine::Resources::LoadAll<engine::TextAsset>("Data")) texts.push_back(t->Text());
  // Path order, not registration order: "Data/B" was registered first. Subfolders are included,
  // other folders are not.
  EXPECT_EQ(texts, (std::vector<std::string>{"a", "b", "c"}));
  engine::Resources::Clear();
}

// A circle that touches the sides of its square covers pi/4 of it, about 0.785; the diamond and
// the triangle cover half. The tolerance of 0.03 leaves about 123 of the 4096 pixels for rough
// edges.
TEST(SpriteTest, ShapesCoverTheirArea) {
  struct Case {
    engine::Sprite::Shape shape;
    double coverage;
  };
  for (Case c : {Case{engine::Sprite::Shape::Rectangle, 1.0}, Case{engine::Sprite::Shape::Circle, 0.785},
                 Case{engine::Sprite::Shape::Diamond, 0.5}, Case{engine::Sprite::Shape::Triangle, 0.5}}) {
    engine::Sprite sprite(c.shape, {1, 0.5f, 0, 1});
    auto px = sprite.Rasterize(64, 64);
    int covered = 0;
    // Four bytes per pixel with alpha last, so alpha starts at index 3.
    for (std::size_t i = 3; i < px.size(); i += 4) covered += px[i] != 0;
    EXPECT_NEAR(covered / (64.0 * 64.0), c.coverage, 0.03) << static_cast<int>(c.shape);
    // Row 32, column 32, second channel: byte 8321. Green 0.5 becomes 127.5 on the byte scale and
    // is rounded up to 128.
    EXPECT_EQ(px[(32 * 64 + 32) * 4 + 1], 128) << "centre pixel has the colour";
  }
}

}  // namespace
