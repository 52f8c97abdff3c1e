/*
 * Checks the cages of the meta layer: the income they earn while the game is closed, how won boss
 * levels open them, which are active, and how their screen pays out and moves between them. A test
 * sets the incomes in statics, stores flags and a last-online time with Record and then calls
 * Build, in that order, since the layer takes these in when it is constructed. The harness clock
 * moves by hand, so hours away cost no real time. Layer, wallet and save file share one
 * SaveLoadService, and a restart is played by loading the file again and building a second layer.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "1CodeBase/GameLogic/MetaLayerLogic/MetaLayer.h"
#include "1CodeBase/Infrastructure/StateManagement/GameStateMachine.h"
#include "1CodeBase/Infrastructure/StateManagement/States/MetaLayerState.h"
#include "1CodeBase/Services/SaveLoad/SaveLoadService.h"
#include "1CodeBase/UI/MetaLayerUI/MetaLayerCanvas.h"
#include "game/MergeTableFakes.h"
#include "Assets/Meta/MetaTemplates.h"
#include "engine/clock/TimeText.h"
#include "engine/storage/SaveFile.h"
#include "game/MetaTestSupport.h"
#include "harness/GameHarness.h"

namespace {

using namespace _1CodeBase;
using namespace std::chrono_literals;
using engine::SaveFile;
using forgerun::testing::FakeAds;
using forgerun::testing::FakeGameFactory;
using forgerun::testing::FakeStaticData;
using forgerun::testing::GameHarness;
using GameLogic::MetaLayerLogic::MetaLayer;
using GameLogic::PlayerLogic::Wallet;

class MetaLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Somewhere east of UTC: the stored time is UTC whatever the device's zone.
    game.Clock().SetLocalOffset(9h + 30min);
    wallet.emplace(service);
  }

  // A negative duration gives a time in the future, which is how a clock set back is simulated.
  std::string Ago(std::chrono::microseconds d) { return engine::FormatUtcTime(game.Clock().UtcNow() - d); }

  // The saved record as a new start of the game reads it.
  void Record(std::vector<bool> flags, std::optional<std::string> lastOnline) {
    // This changes the record in memory only. No file appears until the layer saves, which lets
    // tests use the file's existence as proof of a save.
    service.MetaLayerData().CagesUnlockStatuses = std::move(flags);
    service.MetaLayerData().LastOnlineTime = std::move(lastOnline);
  }

  MetaLayer& Build(int cages) {
    auto tpl = Assets::Meta::MetaLayerTemplate();
    // The number of boss templates decides the number of cages, so the list is resized before the
    // template is copied. The finished layer starts hidden.
    tpl->Root().GetComponent<MetaLayer>()->_bossTemplates.resize(static_cast<size_t>(cages));
    MetaLayer& layer = *engine::Instantiate(*tpl).GetComponent<MetaLayer>();
    layer.Construct(service, statics, *wallet);
    return layer;
  }

  std::vector<int> ActiveCages(const MetaLayer& layer) const {
    std::vector<int> on;
    // Reads each cage's own switch, so the answer is the same whether or not the layer around it
    // is shown.
    for (size_t i = 0; i < layer.Cages().size(); ++i)
      if (layer.Cages()[i]->Object().ActiveSelf()) on.push_back(static_cast<int>(i));
    return on;
  }

  Services::SaveLoad::SaveLoadService service;  // outlives the objects that save into it
  FakeStaticData statics;
  GameHarness game;
  std::optional<Wallet> wallet;
};

TEST_F(MetaLayerTest, PassiveIncomeCoversOneToThreeHoursOfTheOpenCages) {
  struct Case {
    const char* name;
    std::vector<bool> flags;
    std::chrono::microseconds away;
    bool exists;
    int income;
    bool saved;
  };
  // Both cages together earn 15 a minute. Whole minutes count, so 61.5 minutes pay 61 * 15 = 915,
  // and five hours are limited to 180 minutes, 2700. Under an hour nothing is paid or saved, so
  // the old stamp stays and the time away can go on growing.
  const std::vector<Case> cases = {
      {"59 minutes", {true, true}, 59min, false, 0, false},
      {"61.5 minutes", {true, true}, 61min + 30s, true, 915, true},
      {"five hours", {true, true}, 5h, true, 2700, true},
      {"none open, three hours", {false, false}, 3h, false, 0, true},
      {"clock set back", {true, true}, -2h, false, 0, false},
  };
  statics.metaLayer.CagesIncomes = {5, 10};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the file of the case before, otherwise its existence would say nothing about this
    // one.
    SaveFile::DeleteFile(Data::MetaLayerData::FILE);
    Record(c.flags, Ago(c.away));
    MetaLayer& layer = Build(2);
    EXPECT_EQ(layer.PassiveIncomeExists(), c.exists);
    EXPECT_EQ(layer.PassiveIncome(), c.income);
    ASSERT_EQ(SaveFile::HasFile(Data::MetaLayerData::FILE), c.saved);
    // A save moves the stamp to now, so the hours just reckoned cannot be counted again at the
    // next start.
    if (c.saved)
      EXPECT_EQ(SaveFile::Read<std::string>("LastOnlineTime", Data::MetaLayerData::FILE),
                engine::FormatUtcTime(game.Clock().UtcNow()));
    engine::DestroyNow(layer.Object());
  }
}

TEST_F(MetaLayerTest, AnUnreadableOrMissingTimeCountsAsNow) {
  statics.metaLayer.CagesIncomes = {5};
  for (std::optional<std::string> stored : {std::optional<std::string>("yesterday"), std::optional<std::string>()}) {
    Record({true}, stored);
    // Emptied so that the count below covers this value alone: the unreadable text is noted once,
    // a missing time not at all.
    game.LogSink().Clear();
    MetaLayer& layer = Build(1);
    EXPECT_FALSE(layer.PassiveIncomeExists());
    // A damaged time costs only the offline income: a debug line, not an error.
    EXPECT_TRUE(game.Errors().empty());
    int noted = 0;
    for (const auto& t : game.LogSink().Texts(engine::LogLevel::Info)) noted += t.find("unreadable LastOnlineTime") != std::string::npos;
    EXPECT_EQ(noted, stored ? 1 : 0);
    engine::DestroyNow(layer.Object());
  }
}

TEST_F(MetaLayerTest, ShortSavedFlagsAndIncomesMeanLockedAndZero) {
  statics.metaLayer.CagesIncomes = {5};
  Record({true}, Ago(2h));
  MetaLayer& layer = Build(3);
  ASSERT_EQ(layer.Cages().size(), 3u);
  EXPECT_TRUE(layer.Cages()[0]->IsUnlocked());
  EXPECT_FALSE(layer.Cages()[1]->IsUnlocked());
  EXPECT_EQ(layer.Cages()[2]->IncomePerMinute(), 0);
  // Two hours are 120 minutes, and the first cage is the only open one: 5 * 120 = 600. The short
  // lists are reported as errors, but the layer is still built with all three cages.
  EXPECT_EQ(layer.PassiveIncome(), 5 * 120);
  EXPECT_EQ(game.Errors().size(), 2u);
}

TEST_F(MetaLayerTest, OnlyCagesNearTheShownOneAreActive) {
  statics.metaLayer.CagesIncomes = {1, 1, 1, 1, 1, 1, 1};
  Record(std::vector<bool>(7, false), Ago(0s));
  MetaLayer& layer = Build(7);
  EXPECT_EQ(layer.ShownCageIndex(), 0);
  // Cages up to two steps from the shown one are active. Cage 0 has neighbours on one side only;
  // for cage 5 the range 3 to 7 is cut off at the last cage, 6.
  EXPECT_EQ(ActiveCages(layer), (std::vector<int>{0, 1, 2}));
  layer.SetShownCageIndex(5);
  EXPECT_EQ(ActiveCages(layer), (std::vector<int>{3, 4, 5, 6}));
  // One below the first index and one past the last: both are ignored and leave the shown cage as
  // it was, rather than being moved to the nearest end.
  for (int outside : {-1, 7}) {
    layer.SetShownCageIndex(outside);
    EXPECT_EQ(layer.ShownCageIndex(), 5);
  }
  // The layer slides to its new position, so the place is read after 0.6 s. It moves left by one
  // distance per cage, five in all.
  game.StepSeconds(0.6);
  EXPECT_FLOAT_EQ(layer.GetTransform().Position().x, -5.0f * static_cast<float>(layer._xDistance));
}

TEST_F(MetaLayerTest, WonBossLevelsOpenTheCagesInOrder) {
  statics.metaLayer.CagesIncomes = {1, 2};
  Record({false, false}, Ago(0s));
  MetaLayer& layer = Build(2);
  using forgerun::testing::FinishRun;
  FinishRun(true, false);  // a lost boss
  FinishRun(false, true);  // a won normal level
  // -1 means that no cage is open. The absence of a file shows that neither run caused a save.
  EXPECT_EQ(layer.MaxUnlockedCageIndex(), -1);
  EXPECT_FALSE(SaveFile::HasFile(Data::MetaLayerData::FILE));
  FinishRun(true, true);
  EXPECT_EQ(layer.MaxUnlockedCageIndex(), 0);
  // Opening a cage is saved at once, without waiting for focus loss or quit.
  EXPECT_EQ(SaveFile::Read<std::vector<bool>>("CagesUnlockStatuses", Data::MetaLayerData::FILE), (std::vector<bool>{true, false}));
  FinishRun(true, true);
  FinishRun(true, true);  // nothing left to open
  EXPECT_EQ(layer.MaxUnlockedCageIndex(), 1);
  // An open cage has its bars object switched off, not merely its flag set.
  EXPECT_TRUE(layer.Cages()[1]->_cage && !layer.Cages()[1]->_cage->ActiveSelf());
}

TEST_F(MetaLayerTest, AnOpenCagePaysItsMinuteOnceWhileShown) {
  statics.metaLayer.CagesIncomes = {7};
  Record({true}, Ago(0s));
  MetaLayer& layer = Build(1);
  // The layer is hidden after Build, and the minute runs only while it is shown.
  layer.Object().SetActive(true);
  const int before = wallet->CoinsAmount();
  // One second before the minute nothing is paid; at 61 s the 7 coins have arrived. Two more
  // minutes then add nothing.
  game.StepSeconds(59.0);
  EXPECT_EQ(wallet->CoinsAmount(), before);
  game.StepSeconds(2.0);
  EXPECT_EQ(wallet->CoinsAmount(), before + 7);
  game.StepSeconds(120.0);
  EXPECT_EQ(wallet->CoinsAmount(), before + 7);
}

// The layer is switched off outside its screen; play time must still move the saved stamp.
TEST_F(MetaLayerTest, SavesAtFocusLossAndQuitWhileHidden) {
  statics.metaLayer.CagesIncomes = {5};
  Record({true}, Ago(0s));
  MetaLayer& layer = Build(1);
  ASSERT_FALSE(layer.Object().ActiveInHierarchy());
  // Reads the file anew at each call, so it shows what was really written and not the record in
  // memory.
  const auto stamp = [] { return SaveFile::Read<std::string>("LastOnlineTime", Data::MetaLayerData::FILE); };
  game.Clock().Advance(2h);
  game.Engine().SetFocus(false);
  EXPECT_EQ(stamp(), engine::FormatUtcTime(game.Clock().UtcNow()));
  game.Clock().Advance(1h);
  game.Engine().Quit();
  EXPECT_EQ(stamp(), engine::FormatUtcTime(game.Clock().UtcNow()));
}

// Away five hours, back: the screen shows the income, collecting pays it once, and a restart
// right after finds nothing more.
TEST_F(MetaLayerTest, AwayFiveHoursPaysTheCageIncomeOnce) {
  statics.metaLayer.CagesIncomes = {4, 6};
  Record({true, true}, Ago(0s));
  // Loads the record from the file before building, so whatever the earlier layer did not save is
  // lost, as in a real restart.
  auto restart = [&]() -> MetaLayer& {
    EXPECT_TRUE(service.LoadMetaLayerData());
    return Build(2);
  };
  Build(2).SaveData();
  game.Clock().Advance(5h);
  MetaLayer* layer = &restart();
  // Five hours are limited to three: 10 a minute for 180 minutes.
  ASSERT_EQ(layer->PassiveIncome(), 10 * 180);

  FakeGameFactory factory;
  factory.wallet = &*wallet;
  factory.metaLayer = layer;
  FakeAds ads;
  _1CodeBase::Infrastructure::StateManagement::GameStateMachine machine;
  auto tpl = Assets::Meta::MetaLayerCanvasTemplate();
  auto& screen = *engine::Instantiate(*tpl).GetComponent<UI::MetaLayerUI::MetaLayerCanvas>();
  screen.Construct(factory, machine, ads);
  EXPECT_TRUE(screen._passiveIncomePanel->ActiveSelf());
  EXPECT_EQ(screen._passiveIncome->GetText(), "1800");
  const int before = wallet->CoinsAmount();
  screen.CollectPassiveIncome();
  // A second press must find nothing left to pay, or the balance would rise by 3600.
  screen.CollectPassiveIncome();
  EXPECT_EQ(wallet->CoinsAmount(), before + 1800);

  engine::DestroyNow(layer->Object());
  // Ten minutes are under the hour that income needs. Had the stamp not been moved at the last
  // start, the time away would be over five hours and would pay again.
  game.Clock().Advance(10min);
  layer = &restart();
  EXPECT_FALSE(layer->PassiveIncomeExists());
}

TEST_F(MetaLayerTest, TheScreenStepsBetweenCagesAndMarksWonBosses) {
  statics.metaLayer.CagesIncomes = {1, 1, 1};
  Record({true, false, false}, Ago(0s));
  MetaLayer& layer = Build(3);
  FakeGameFactory factory;
  factory.wallet = &*wallet;
  factory.metaLayer = &layer;
  FakeAds ads;
  _1CodeBase::Infrastructure::StateManagement::GameStateMachine machine;
  auto tpl = Assets::Meta::MetaLayerCanvasTemplate();
  auto& screen = *engine::Instantiate(*tpl).GetComponent<UI::MetaLayerUI::MetaLayerCanvas>();
  screen.Construct(factory, machine, ads);
  screen.UpdateButtons();
  EXPECT_FALSE(screen.PreviousCageButton()->Object().ActiveSelf());
  EXPECT_TRUE(screen.NextCageButton()->Object().ActiveSelf());
  // Two steps lead from the first cage to the last of three. At either end the button that would
  // lead outside is hidden.
  forgerun::testing::Click(*screen.NextCageButton());
  forgerun::testing::Click(*screen.NextCageButton());
  EXPECT_EQ(layer.ShownCageIndex(), 2);
  EXPECT_TRUE(screen.PreviousCageButton()->Object().ActiveSelf());
  EXPECT_FALSE(screen.NextCageButton()->Object().ActiveSelf());
  // Opens a further cage while the screen exists, which must raise the notification without a call
  // to UpdateButtons.
  forgerun::testing::FinishRun(true, true);
  EXPECT_TRUE(screen._notificationIcon->ActiveSelf());

  // The meta-layer button asks for an interstitial and enters the state without waiting for it.
  class OnlyTheCages : public merge_test::NullUIFactory {
   public:
    explicit OnlyTheCages(engine::SceneObject& cages) : _cages(cages) {}
    // Hands out the screen that already exists, so the state entered below works on the very
    // object whose icon is checked.
    engine::SceneObject* MetaLayerCanvas() const override { return &_cages; }

   private:
    engine::SceneObject& _cages;
  } uiFactory(screen.Object());
  Infrastructure::StateManagement::States::MetaLayerState state(machine, factory, uiFactory);
  // The state has to be registered before the click, since the button asks the machine to enter
  // it.
  machine.RegisterState(state);
  forgerun::testing::Click(*screen.MetaLayerButton());
  EXPECT_EQ(ads.interstitials, 1);
  EXPECT_EQ(machine.CurrentState(), &state);
  // Entering the state counts as having seen the new cage, so the notification goes out.
  EXPECT_FALSE(screen._notificationIcon->ActiveSelf());
}

}  // namespace
