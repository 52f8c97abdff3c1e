/*
 * Checks the path from a catalogue key to a usable object: the provider's cache of loads, the
 * factory that turns loaded templates into injected scene objects, and the loader that switches
 * scenes. Assets are registered in the catalogue with builder functions, and its latency, failure
 * switches and counters show when real loads and releases happen. Loads progress as the harness
 * steps frames, so a test steps until its task is complete before reading the result.
 */
#include "1CodeBase/Infrastructure/AssetManagement/AssetProvider.h"
#include "1CodeBase/Infrastructure/AssetManagement/PrefabFactoryAsync.h"
#include "1CodeBase/Infrastructure/SceneManagement/SceneLoader.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/SceneAsset.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/ObjectTemplate.h"
#include "harness/GameHarness.h"

#include <gtest/gtest.h>

namespace {

using namespace _1CodeBase::Infrastructure;
using forgerun::testing::GameHarness;

engine::AssetCatalogue& Catalogue() { return engine::AssetCatalogue::Instance(); }

class AssetProviderTest : public ::testing::Test {
 protected:
  // "Config" and "Labelled" carry the label "data" and "Other" has none, which is what the label
  // tests rely on.
  void SetUp() override {
    Catalogue().Register<engine::TextAsset>("Config", [] { return std::make_shared<engine::TextAsset>("{}"); },
                                            {"data"});
    Catalogue().Register<engine::TextAsset>("Other", [] { return std::make_shared<engine::TextAsset>("[]"); });
    Catalogue().Register<engine::TextAsset>("Labelled", [] { return std::make_shared<engine::TextAsset>("1"); },
                                            {"data"});
  }
  // Steps frames until the task is done, then returns its result. Result() rethrows a failure, so
  // callers can wrap this in EXPECT_THROW.
  template <class T>
  T Run(engine::Task<T> task) {
    game.StepUntil([&] { return task.IsCompleted(); }, 60);
    return task.Result();
  }
  void Run(engine::Task<> task) {
    game.StepUntil([&] { return task.IsCompleted(); }, 60);
    task.Result();
  }
  // Declared before the provider, so the harness is constructed first and destroyed last.
  GameHarness game;
  AssetManagement::AssetProvider provider;
};

TEST_F(AssetProviderTest, RequestsForOneKeyShareOneLoad) {
  // The latency keeps the first load in flight while the second request arrives; without it the
  // test would not show that a pending load is shared.
  Catalogue().SetLatency("Config", 3);
  auto first = provider.Load<engine::TextAsset>("Config");
  auto second = provider.Load<engine::TextAsset>("Config");
  EXPECT_FALSE(first.IsCompleted());
  auto* a = Run(std::move(first));
  auto* b = Run(std::move(second));
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->Text(), "{}");
  EXPECT_EQ(Catalogue().LoadsStarted("Config"), 1);
}

TEST_F(AssetProviderTest, AFailedLoadStaysCachedUntilCleanup) {
  Catalogue().SetLoadFailure("Config");
  EXPECT_THROW(Run(provider.Load<engine::TextAsset>("Config")), engine::AssetLoadError);
  // No frame is stepped between this call and the check, so the failure has to come from the cache
  // and not from a new load.
  auto again = provider.Load<engine::TextAsset>("Config");
  EXPECT_TRUE(again.IsCompleted()) << "the cached failure is reported at once";
  EXPECT_THROW(again.Result(), engine::AssetLoadError);
  EXPECT_EQ(Catalogue().LoadsStarted("Config"), 1);

  // Lifting the failure is not enough for a retry: the cached entry has to go too. The load count
  // rising from 1 to 2 shows that the second attempt reached the catalogue.
  Catalogue().SetLoadFailure("Config", false);
  provider.Cleanup();
  EXPECT_EQ(provider.CachedCount(), 0u);
  EXPECT_NE(Run(provider.Load<engine::TextAsset>("Config")), nullptr);
  EXPECT_EQ(Catalogue().LoadsStarted("Config"), 2);
}

TEST_F(AssetProviderTest, ALoadOfAnotherTypeYieldsNothing) {
  EXPECT_NE(Run(provider.Load<engine::TextAsset>("Config")), nullptr);
  // A mismatch on an asset already cached gives null instead of throwing, and it starts no second
  // load.
  EXPECT_EQ(Run(provider.Load<engine::ObjectTemplate>("Config")), nullptr);
  EXPECT_EQ(Catalogue().LoadsStarted("Config"), 1);
}

TEST_F(AssetProviderTest, TheFirstRequestsTypeDecidesWhatTheSharedLoadYields) {
  // Both requests must overlap, so that the second joins a load whose type the first has already
  // fixed.
  Catalogue().SetLatency("Config", 2);
  auto wrong = provider.Load<engine::ObjectTemplate>("Config");
  auto right = provider.Load<engine::TextAsset>("Config");
  EXPECT_EQ(Run(std::move(wrong)), nullptr);
  EXPECT_EQ(Run(std::move(right)), nullptr) << "the shared load asked for a template";
  // Even after completion the entry keeps its null, so a correctly typed request still gets
  // nothing and the count for "Config" stays at 1.
  EXPECT_EQ(Run(provider.Load<engine::TextAsset>("Config")), nullptr);
  // A load of the most general type yields the asset to every later type it is.
  EXPECT_NE(Run(provider.Load<engine::Asset>("Other")), nullptr);
  EXPECT_NE(Run(provider.Load<engine::TextAsset>("Other")), nullptr);
  EXPECT_EQ(Catalogue().LoadsStarted("Config"), 1);
}

TEST_F(AssetProviderTest, AnUnknownKeyFailsWithItsName) {
  try {
    Run(provider.Load<engine::TextAsset>("Nope"));
    FAIL() << "expected a failure";
  } catch (const engine::AssetLoadError& e) {
    EXPECT_NE(std::string(e.what()).find("'Nope'"), std::string::npos) << e.what();
  }
}

TEST_F(AssetProviderTest, ReleasingByLabelKeepsTheOtherEntries) {
  Run(provider.LoadAll<engine::TextAsset>({"Config", "Other", "Labelled"}));
  Run(provider.ReleaseAssetsByLabel("data"));
  EXPECT_FALSE(provider.IsCached("Config"));
  EXPECT_FALSE(provider.IsCached("Labelled"));
  EXPECT_TRUE(provider.IsCached("Other"));
  // The listing comes from the catalogue and not the cache: both keys are still reported although
  // their entries were just released. It is also filtered by type, so asking for templates under
  // the same label gives an empty list.
  EXPECT_EQ(Run(provider.GetAssetsListByLabel<engine::TextAsset>("data")),
            (std::vector<std::string>{"Config", "Labelled"}));
  EXPECT_TRUE(Run(provider.GetAssetsListByLabel<engine::ObjectTemplate>("data")).empty());
}

TEST_F(AssetProviderTest, CleanupReleasesEverythingThenReportsTheFirstFailure) {
  Run(provider.LoadAll<engine::TextAsset>({"Config", "Other", "Labelled"}));
  Catalogue().SetReleaseFailure("Config");
  // One failing release must not stop the others. The cache is emptied and the remaining assets
  // are released before the error reaches the caller.
  EXPECT_THROW(provider.Cleanup(), engine::AssetLoadError);
  EXPECT_EQ(provider.CachedCount(), 0u);
  EXPECT_EQ(Catalogue().ReleasesDone("Other"), 1);
  EXPECT_EQ(Catalogue().ReleasesDone("Labelled"), 1);
}

TEST_F(AssetProviderTest, LoadAllFailsWhenOneLoadFails) {
  Catalogue().SetLoadFailure("Other");
  EXPECT_THROW(Run(provider.LoadAll<engine::TextAsset>({"Config", "Other"})), engine::AssetLoadError);
}

// Records what injection did to it: which provider it was handed, and whether that happened before
// the component woke.
class Marker : public engine::Component {
 public:
  void Construct(AssetManagement::IAssetProvider& p) {
    provider = &p;
    constructedBeforeWake = !HasWoken();
  }
  AssetManagement::IAssetProvider* provider = nullptr;
  bool constructedBeforeWake = false;
};

TEST(PrefabFactory, MakesANewInjectedCopyPerCallAtTheGivenPlace) {
  GameHarness game;
  // The template has its own position and a quarter turn about y, so the test can tell which of
  // them a copy keeps.
  Catalogue().Register<engine::ObjectTemplate>("Thing", [] {
    auto root = std::make_unique<engine::SceneObject>("Thing");
    root->GetTransform().SetLocalPosition({1, 2, 3});
    root->GetTransform().SetLocalEulerAngles({0, 90, 0});
    root->AddComponent<Marker>();
    return std::make_shared<engine::ObjectTemplate>(std::move(root));
  });
  Catalogue().Register<engine::TextAsset>("NotATemplate", [] { return std::make_shared<engine::TextAsset>(""); });
  auto& c = game.Container();
  // Has to be registered before the factory makes its copies, since this is how the container
  // learns to call Construct on a Marker.
  c.RegisterInjectable(&Marker::Construct);
  auto& factory = c.Resolve<AssetManagement::PrefabFactoryAsync>();

  auto own = factory.Create("Thing");
  // Given a position, the factory replaces the template's rotation as well: this copy ends at (5,
  // 0, -2) with the identity rotation, while the other keeps (1, 2, 3).
  auto placed = factory.Create("Thing", glm::vec3(5, 0, -2));
  game.StepUntil([&] { return own.IsCompleted() && placed.IsCompleted(); }, 10);
  engine::SceneObject* a = own.Result();
  engine::SceneObject* b = placed.Result();
  ASSERT_NE(a, b);
  EXPECT_EQ(a->GetTransform().Position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(b->GetTransform().Position(), glm::vec3(5, 0, -2));
  EXPECT_EQ(b->GetTransform().Rotation(), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(a->Parent(), nullptr);
  for (auto* o : {a, b}) {
    auto* m = o->GetComponent<Marker>();
    EXPECT_EQ(m->provider, &c.Resolve<AssetManagement::IAssetProvider>());
    EXPECT_TRUE(m->constructedBeforeWake);
  }
  // Two copies came from a single load, so the template is shared and only the objects are new.
  EXPECT_EQ(Catalogue().LoadsStarted("Thing"), 1);

  // The key exists but holds another asset type. The factory reports that as an error, unlike the
  // provider, which yields null.
  auto wrong = factory.Create("NotATemplate");
  game.StepUntil([&] { return wrong.IsCompleted(); }, 10);
  EXPECT_THROW(wrong.Result(), std::runtime_error);
}

TEST(SceneLoaderTest, TheActiveSceneIsNotLoadedAgainAndTheCallbackRunsAtOnce) {
  GameHarness game;
  Catalogue().Register<engine::SceneAsset>("Level", [] {
    return std::make_shared<engine::SceneAsset>([](engine::Scene& s) { s.CreateObject("Thing"); });
  });
  SceneManagement::SceneLoader loader;
  int called = 0;
  // The callback runs after the switch, so it already sees the new scene as active. It does not
  // run inside the Load call itself, as the zero count below shows.
  auto first = loader.Load("Level", [&] {
    ++called;
    EXPECT_EQ(engine::ActiveSceneName(), "Level");
  });
  EXPECT_EQ(called, 0);
  game.StepUntil([&] { return first.IsCompleted(); }, 10);
  first.Result();
  EXPECT_EQ(called, 1);
  EXPECT_EQ(engine::Engine::Current().ActiveScene().Roots().size(), 1u);

  // With the scene already active, the task is complete on return and the callback has run without
  // a frame being stepped.
  auto again = loader.Load("Level", [&] { ++called; });
  EXPECT_TRUE(again.IsCompleted());
  EXPECT_EQ(called, 2);
  EXPECT_EQ(Catalogue().LoadsStarted("Level"), 1);
}

TEST(SceneLoaderTest, AFailedLoadFailsWithoutTheCallback) {
  GameHarness game;
  SceneManagement::SceneLoader loader;
  bool called = false;
  // The failure is kept in the task and surfaces when Result() is called, not from Load.
  auto t = loader.Load("Missing", [&] { called = true; });
  game.StepUntil([&] { return t.IsCompleted(); }, 10);
  EXPECT_THROW(t.Result(), engine::AssetLoadError);
  EXPECT_FALSE(called);
}

}  // namespace
