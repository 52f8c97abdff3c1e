// The whole start-up: seven states, the world and every screen, into the merge table.
#include <algorithm>
#include <filesystem>
#include <functional>

#include "1CodeBase/GameLogic/PlayerLogic/Player.h"
#include "1CodeBase/Infrastructure/Factories/GameFactory.h"
#include "1CodeBase/Services/StaticData/IStaticDataService.h"
#include "1CodeBase/GameLogic/PlayerLogic/Wallet.h"
#include "1CodeBase/Infrastructure/UI/LoadingPanel.h"
#include "1CodeBase/Services/SaveLoad/SaveLoadService.h"
#include "1CodeBase/UI/CoinsUI.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "game/world/WorldTestSupport.h"
#include "harness/SceneQueries.h"

namespace world_test {
namespace {

using forgerun::testing::GameHarness;

// Screens are found as direct children of one root, matched by its exact name. The event system
// lives there too but is no screen. Sorting makes the result independent of the order in which the
// screens finish loading.
std::vector<std::string> ActiveScreens(GameHarness& game) {
  std::vector<std::string> names;
  for (auto& root : game.Engine().PersistentScene().Roots())
    if (root->Name() == "----- UIROOT -----")
      for (auto& child : root->Children())
        if (child->ActiveSelf() && child->Name() != "EventSystem") names.push_back(child->Name());
  std::sort(names.begin(), names.end());
  return names;
}

// Counts components on inactive objects as well, in the loaded scenes and in the persistent one,
// so a hidden duplicate is not missed.
template <typename T>
int CountAll(GameHarness& game) {
  int count = 0;
  std::function<void(engine::SceneObject&)> walk = [&](engine::SceneObject& o) {
    count += static_cast<int>(o.GetComponents<T>().size());
    for (auto& c : o.Children()) walk(*c);
  };
  for (auto& scene : game.Engine().LoadedScenes())
    for (auto& root : scene->Roots()) walk(*root);
  for (auto& root : game.Engine().PersistentScene().Roots()) walk(*root);
  return count;
}

TEST(WorldBoot, AFreshStartEndsInTheMergeTableWithFirstRunValuesAndASecondStartReadsThemBack) {
  // Declared outside both blocks because the second start needs the path after the first harness,
  // with its temporary directory, is gone.
  std::filesystem::path dataDir;
  {
    GameHarness game;
    BootedGame booted(game);
    ASSERT_TRUE(booted.BootToMergeTable());
    auto& factory = booted.Factory();
    EXPECT_EQ(factory.Wallet()->CoinsAmount(), 100);
    EXPECT_EQ(factory.MergeTable()->CurrentMaterialLevel(), 1);
    // Minus one stands for no level completed yet; the current index is one higher, so play begins
    // at 0.
    EXPECT_EQ(factory.LevelManager()->LastCompletedLevelIndex(), -1);
    EXPECT_EQ(factory.LevelManager()->CurrentLevelIndex(), 0);
    EXPECT_NE(factory.Player(), nullptr);
    EXPECT_NE(factory.MetaLayer(), nullptr);
    EXPECT_FALSE(factory.MetaLayer()->Object().ActiveSelf());
    EXPECT_TRUE(factory.MergeTable()->Object().ActiveSelf());
    // The merge table's screen, the coins and the settings; no level path, books or cages.
    EXPECT_EQ(ActiveScreens(game),
              (std::vector<std::string>{"Currency_Canvas", "DailyCalendar_Canvas", "Level_Canvas", "MergeTable_Canvas",
                                        "Settings_Canvas", "Tutorial_Canvas"}));
    EXPECT_FALSE(engine::FindFirstActive<Infrastructure::UI::LoadingPanel>());
    EXPECT_EQ(CountAll<engine::ui::EventSystem>(game), 1);
    EXPECT_NE(engine::Camera::Main(), nullptr);
    EXPECT_NE(engine::Camera::Main()->Object().FindChild("MergeInputController"), nullptr);
    // The calendar's screen object is active, yet the factory has no calendar to hand out at this
    // point.
    EXPECT_EQ(booted.Screens().DailyCalendarCanvas(), nullptr);
    auto& saves = game.Container().Resolve<Services::SaveLoad::SaveLoadService>();
    EXPECT_EQ(saves.MergeTableData().AvailableMergeCount, 3);
    EXPECT_TRUE(saves.SettingsData().MusicEnabled);
    EXPECT_TRUE(game.Errors().empty()) << game.Errors().front();

    // One purchase, so the second start has something of the table to read back.
    factory.MergeTable()->BuyMaterial();
    // Half a second of frames lets the purchase run its course before the balance is checked: 100
    // less 15 leaves the 85 that the second start must read back.
    game.Step(30);
    ASSERT_EQ(factory.Wallet()->CoinsAmount(), 100 - 15);
    // The engine quits before the copy is made, so whatever is saved on the way out is included.
    // The copy must be taken inside this block, while the harness still owns the directory.
    game.Engine().Quit();
    dataDir = game.DataDir();
    std::filesystem::copy(dataDir, dataDir.string() + "-kept", std::filesystem::copy_options::recursive);
  }
  const std::filesystem::path kept = dataDir.string() + "-kept";
  {
    GameHarness::Options options;
    GameHarness game(options);
    // The saves are put in place after the harness has made its own directory but before the boot
    // reads from it. Overwriting is allowed in case a file of the same name already exists there.
    std::filesystem::copy(kept, game.DataDir(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove_all(kept);
    BootedGame booted(game);
    ASSERT_TRUE(booted.BootToMergeTable());
    auto& saves = game.Container().Resolve<Services::SaveLoad::SaveLoadService>();
    // The load calls report whether there was data to read; the values checked next show that it
    // was the first start's data.
    EXPECT_TRUE(saves.LoadWalletData());
    EXPECT_TRUE(saves.LoadMergeTableData());
    EXPECT_TRUE(saves.LoadLevelManagerData());
    EXPECT_EQ(booted.Factory().Wallet()->CoinsAmount(), 85);
    EXPECT_EQ(booted.Factory().MergeTable()->MaterialsOnTable.size(), 1u);
    EXPECT_EQ(booted.Factory().MergeTable()->MaterialsBought(), 1);
    EXPECT_EQ(booted.Factory().LevelManager()->CurrentLevelIndex(), 0);
    EXPECT_TRUE(game.Errors().empty()) << game.Errors().front();
  }
}

}  // namespace
}  // namespace world_test

namespace world_test {
namespace {

// An awaited screen that fails stops the boot on the loading screen; a started one loses only
// itself. Each world template is loaded once, the warm-up's load shared by its creation.
TEST(WorldBoot, AFailingScreenStopsTheBootOnlyWhenItIsAwaited) {
  // The flag says whether the boot gets past the failed screen. The first three screens are
  // awaited, the last two are only started.
  struct Case {
    const char* key;
    bool reachesTheTable;
  } cases[] = {{"MergeTable_Canvas", false}, {"Level_Canvas", false}, {"MetaLayer_Canvas", false},
               {"Currency_Canvas", true},    {"Tutorial_Canvas", true}};
  for (const auto& c : cases) {
    GameHarness game;
    // The failure is set after the harness is built, because its new engine starts with an empty
    // catalogue, and before the boot asks for the screen.
    engine::AssetCatalogue::Instance().SetLoadFailure(c.key);
    BootedGame booted(game);
    // Rows that never reach the table use up the whole bound, so it is cut to 300 frames, five
    // seconds, from the default 600.
    EXPECT_EQ(booted.BootToMergeTable(300), c.reachesTheTable) << c.key;
    // The loading panel must be visible exactly when the table was not reached.
    EXPECT_EQ(engine::FindFirstActive<Infrastructure::UI::LoadingPanel>() != nullptr, !c.reachesTheTable) << c.key;
    EXPECT_FALSE(game.Errors().empty()) << c.key;
    // This is checked for the failing rows too: even a boot that stops has begun each of these
    // loads once, and not a second time.
    for (const char* world : {"Player", "MergeTable", "MetaLayer", "LevelManager", "MergeInputController"})
      EXPECT_EQ(engine::AssetCatalogue::Instance().LoadsStarted(world), 1) << c.key << " " << world;
  }
}

}  // namespace
}  // namespace world_test

namespace world_test {
namespace {

// The world is built in the order in which each object finds the ones it needs: the player's
// listeners see the table and the wallet, not yet the cages or the level manager.
TEST(WorldBoot, ThePlayerIsAnnouncedBeforeTheMetaLayerAndTheLevelManagerExist) {
  GameHarness game;
  BootedGame booted(game);
  int announced = 0;
  // Subscribing comes after the harness is constructed, since its constructor resets the static
  // events, and before the boot, during which the player is announced.
  engine::Subscription seen = Infrastructure::Factories::GameFactory::OnPlayerCreated.Subscribe(
      [&](GameLogic::PlayerLogic::Player* player) {
        ++announced;
        auto& factory = booted.Factory();
        EXPECT_EQ(factory.Player(), player);
        EXPECT_NE(factory.MergeTable(), nullptr);
        EXPECT_NE(factory.Wallet(), nullptr);
        EXPECT_EQ(factory.MetaLayer(), nullptr);
        EXPECT_EQ(factory.LevelManager(), nullptr);
        // The player already stands at its configured starting point when listeners hear of it, so
        // they may read its position.
        EXPECT_EQ(player->GetTransform().Position(), game.Container()
                                                         .Resolve<Services::StaticData::IStaticDataService>()
                                                         .PlayerConfig()
                                                         ->InitialPlayerPosition);
      });
  ASSERT_TRUE(booted.BootToMergeTable());
  // The expectations in the listener run only if it is called; without this count a missing
  // announcement would pass unnoticed.
  EXPECT_EQ(announced, 1);
  EXPECT_TRUE(game.Errors().empty()) << game.Errors().front();
}

}  // namespace
}  // namespace world_test

namespace world_test {
namespace {

// The calendar opens while the loading screen still covers everything: its claim control is out
// of a finger's reach (and of the scripted tap) until the loading screen goes.
TEST(WorldBoot, ACalendarShownWhileLoadingIsReachableOnlyOnceTheLoadingScreenGoes) {
  engine::TemporaryDataDirectory dir{"forgerun-calendar"};
  GameHarness::Options options;
  options.dataDir = dir.Path();
  {
    GameHarness first(options);
    BootedGame booted{first};
    ASSERT_TRUE(booted.BootToMergeTable());
    Data::DailyCalendarData calendar;
    calendar.WasIntroduced = true;
    calendar.LastDayOpened = 0;  // never a day of the month: the next start opens the next cell
    calendar.CurrentDayIndex = 0;
    first.Container().Resolve<Services::SaveLoad::ISaveLoadService>().SaveDailyCalendarData(calendar);
  }
  GameHarness game(options);
  game.Boot();
  auto under = [&](const char* name) { return !forgerun::testing::FindOnScreen(game.Engine(), name, false).empty(); };
  auto shown = [&](const char* name) {
    bool active = false;
    forgerun::testing::ForEachObject(game.Engine(), [&](engine::SceneObject& o) {
      if (o.Name() == name && o.ActiveInHierarchy()) active = true;
    });
    return active;
  };
  ASSERT_TRUE(game.StepUntil([&] { return shown("ClaimButton"); }, 60));
  ASSERT_TRUE(shown("LoadingCanvas")) << "the calendar opens during the loading";
  EXPECT_FALSE(under("ClaimButton")) << "covered by the loading screen";
  ASSERT_TRUE(game.StepUntil([&] { return under("ClaimButton"); }, 600));
  EXPECT_FALSE(shown("LoadingCanvas"));
  EXPECT_TRUE(game.Errors().empty()) << game.Errors().front();
}

}  // namespace
}  // namespace world_test
