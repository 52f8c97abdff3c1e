/*
 * Boots the whole game in the harness and checks what start-up leaves behind: services made in a
 * fixed order, the state machine reaching the game scene, a single boot object, and the animated
 * loading text. Boot() sets up the container, and the first stepped frame registers the states,
 * which pulls in the services. Later frames carry the chain on to the "Main" scene. The
 * loading-text tests hold that chain back with very slow assets so that the panel can be sampled
 * frame by frame.
 */
#include "1CodeBase/Infrastructure/CoroutineRunner.h"
#include "1CodeBase/Infrastructure/Factories/GameFactory.h"
#include "1CodeBase/Infrastructure/GameBootstrap.h"
#include "1CodeBase/Infrastructure/GameRunner.h"
#include "1CodeBase/Infrastructure/SceneManagement/SceneLoader.h"
#include "1CodeBase/Infrastructure/StateManagement/States/LoadLevelState.h"
#include "1CodeBase/Infrastructure/UI/LoadingPanel.h"
#include "1CodeBase/Services/Ads/AdsService.h"
#include "1CodeBase/Services/Input/InputService.h"
#include "1CodeBase/Services/SaveLoad/SaveLoadService.h"
#include "1CodeBase/StaticData/StaticDataService.h"
#include "1CodeBase/UI/Services/Factory/UIFactory.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/SceneAsset.h"
#include "engine/assets/SceneLoading.h"
#include "engine/di/SceneContext.h"
#include "engine/time/Time.h"
#include "harness/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <typeindex>

namespace {

using namespace _1CodeBase::Infrastructure;
using forgerun::testing::GameHarness;

// Position of T in the container's creation order, or -1 if it was never made. The lookup is by
// exact type, so a service has to be asked for by its concrete class and not by an interface.
template <class T>
std::ptrdiff_t CreatedAt(engine::di::Container& c) {
  const auto& order = c.CreationOrder();
  auto it = std::find(order.begin(), order.end(), std::type_index(typeid(T)));
  return it == order.end() ? -1 : it - order.begin();
}

TEST(Boot, InstallerRunsThenTheStatesBuildTheServicesInConstructorOrder) {
  GameHarness game;
  game.Boot();
  EXPECT_TRUE(game.LogSink().Contains("GameInstaller InstallBindings"));
  auto& c = game.Container();
  // Eager bindings exist as soon as the container is set up.
  EXPECT_TRUE(c.IsMade<StateManagement::StatesFactory>());
  // Made by the container set-up, whereas the save service checked next is not there until a frame
  // has run.
  EXPECT_TRUE(c.IsMade<StateManagement::GameStateMachine>());
  EXPECT_FALSE(c.IsMade<_1CodeBase::Services::SaveLoad::SaveLoadService>());

  game.Step();  // the boot object's first frame registers the states and enters the first one
  // Listed in the expected order of creation. Other types may be made in between, since the loop
  // only requires the positions to rise.
  std::vector<std::ptrdiff_t> order = {
      CreatedAt<_1CodeBase::Services::SaveLoad::SaveLoadService>(c),
      CreatedAt<_1CodeBase::StaticData::StaticDataService>(c),
      CreatedAt<AssetManagement::AssetProvider>(c),
      CreatedAt<AssetManagement::PrefabFactoryAsync>(c),
      CreatedAt<_1CodeBase::Services::Ads::AdsService>(c),
      CreatedAt<Factories::GameFactory>(c),
      CreatedAt<_1CodeBase::UI::UIRoot>(c),
      CreatedAt<_1CodeBase::Services::Input::InputService>(c),
      CreatedAt<_1CodeBase::UI::Services::Factory::UIFactory>(c),
      CreatedAt<SceneManagement::SceneLoader>(c),
      CreatedAt<UI::LoadingPanel>(c),
  };
  for (std::size_t i = 0; i < order.size(); ++i) {
    // Stops the test at a missing service, so a -1 never takes part in the order comparison below.
    ASSERT_GE(order[i], 0) << "service " << i << " was never made";
    if (i > 0) {
      EXPECT_LT(order[i - 1], order[i]) << "service " << i << " was made out of order";
    }
  }
  // Nothing asks for the timed-routine host.
  EXPECT_FALSE(c.IsMade<CoroutineRunner>());
  EXPECT_EQ(game.Analytics().initializeCalls, 1);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(game.Errors().empty()) << game.Errors().front();
}

TEST(Boot, TheChainReachesTheGameSceneAndTheBootObjectsSurviveIt) {
  GameHarness game;
  game.Boot();
  // The limit of 30 keeps a stalled chain from hanging the test; StepUntil then returns false and
  // the assertion ends it.
  ASSERT_TRUE(game.StepUntil([] { return engine::ActiveSceneName() == "Main"; }, 30));
  auto& machine = game.Container().Resolve<StateManagement::GameStateMachine>();
  EXPECT_NE(dynamic_cast<StateManagement::States::LoadLevelState*>(machine.CurrentState()), nullptr);
  // The start scene's runner is gone with its scene; the boot object lives on.
  EXPECT_EQ(engine::FindFirstActive<GameRunner>(), nullptr);
  EXPECT_NE(engine::FindFirstActive<GameBootstrap>(), nullptr);
  EXPECT_NE(engine::FindFirstActive<UI::LoadingPanel>(), nullptr);
  EXPECT_NE(engine::FindFirstActive<_1CodeBase::UI::UIRoot>(), nullptr);
  EXPECT_TRUE(game.Errors().empty()) << game.Errors().front();
}

TEST(Boot, AStartSceneWithAnActiveBootObjectMakesNoSecondOne) {
  GameHarness game;
  // This start scene brings its own boot object next to the runner, so the runner finds one
  // present and has no reason to create another.
  engine::AssetCatalogue::Instance().Register<engine::SceneAsset>("StartWithBoot", [] {
    return std::make_shared<engine::SceneAsset>([](engine::Scene& scene) {
      scene.CreateObject("SceneContext").AddComponent<engine::di::SceneContext>();
      scene.CreateObject("GameBootstrap").AddComponent<GameBootstrap>();
      scene.CreateObject("GameRunner").AddComponent<GameRunner>();
    });
  });
  engine::SceneLoading::LoadSceneNow("StartWithBoot");
  game.Step();
  EXPECT_EQ(game.Engine().FindAllActive<GameBootstrap>().size(), 1u);
  // The count alone would not tell which object was kept. Finding no boot object among the
  // persistent roots shows that the one in the start scene is still in place.
  EXPECT_TRUE(game.Engine().PersistentScene().Roots().empty() ||
              std::none_of(game.Engine().PersistentScene().Roots().begin(),
                           game.Engine().PersistentScene().Roots().end(),
                           [](auto& r) { return r->template GetComponent<GameBootstrap>() != nullptr; }));
}

// Shared set-up for the text tests: the game is stepped just far enough for the panel to exist.
// Its animation has not started yet, so each test steps one more frame first.
class LoadingText : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Boot();
    game.Step();  // the panel exists once the states are built
    panel = engine::FindFirstActive<UI::LoadingPanel>();
    ASSERT_NE(panel, nullptr);
  }
  std::string Text() const { return panel->_loadingText->GetText(); }
  // One sample per 250 ms of scaled time (15 frames at 60 fps).
  std::vector<std::string> Sample(int count) {
    std::vector<std::string> out;
    // The text is read before stepping, so the first sample is the current text and n samples span
    // n - 1 changes.
    for (int i = 0; i < count; ++i) {
      out.push_back(Text());
      game.Step(15);
    }
    return out;
  }
  // The text alone: slow loads keep the boot on the loading screen for these samples.
  GameHarness game{SlowLoads()};
  UI::LoadingPanel* panel = nullptr;

 private:
  static GameHarness::Options SlowLoads() {
    GameHarness::Options options;
    // Far more than the frames these tests step, so loading does not finish and the panel is not
    // hidden midway.
    options.assetLatency = 100000;
    return options;
  }
};

TEST_F(LoadingText, CyclesThroughTheStopsEveryQuarterSecond) {
  game.Step();  // the panel's first frame starts the animation
  // The cycle has five entries and both starts and ends with the bare word, which is why "Loading"
  // appears twice in a row. Eleven samples cover two full cycles and the start of a third.
  EXPECT_EQ(Sample(11), (std::vector<std::string>{"Loading", "Loading.", "Loading..", "Loading...", "Loading", "Loading",
                                                  "Loading.", "Loading..", "Loading...", "Loading", "Loading"}));
}

TEST_F(LoadingText, FreezesAtTimeScaleZero) {
  game.Step();
  game.Step(15);
  ASSERT_EQ(Text(), "Loading.");
  engine::Time::SetTimeScale(0.0f);
  // 120 frames would be two seconds, or eight changes, at normal scale. The text must stay put,
  // then move on by exactly one stop once time runs again.
  game.Step(120);
  EXPECT_EQ(Text(), "Loading.");
  engine::Time::SetTimeScale(1.0f);
  game.Step(15);
  EXPECT_EQ(Text(), "Loading..");
}

TEST_F(LoadingText, KeepsChangingWhileHidden) {
  game.Step();
  // Hiding deactivates the panel's object, yet the animation must go on; a routine that paused
  // with the object would repeat the first text in the samples.
  panel->Hide();
  EXPECT_FALSE(panel->Object().ActiveSelf());
  EXPECT_EQ(Sample(3), (std::vector<std::string>{"Loading", "Loading.", "Loading.."}));
}

TEST_F(LoadingText, EndsWithItsPanel) {
  game.Step();
  // After this the panel pointer dangles, so only the error log is checked. The 60 frames cover
  // four further text changes, enough for a routine that outlived its panel to show up as an
  // error.
  engine::DestroyNow(panel->Object());
  game.Step(60);
  EXPECT_TRUE(game.Errors().empty()) << game.Errors().front();
}

}  // namespace
