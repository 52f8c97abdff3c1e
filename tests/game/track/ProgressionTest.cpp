/*
 * Drives a level manager through complete runs and checks the progress counters, the saved records
 * and the reported analytics events. A test edits the saved record first, then builds the manager
 * from it, loads and starts a run, fires the events that end it, and hides the end-of-run screen,
 * which loads the next run. Restart tests drop the focus to force a save, reload the record from
 * its file and build a second manager from that. Because hiding the screen replaces the current
 * level, anything asked of the finished run has to be checked before it.
 */
#include "1CodeBase/GameLogic/FinishLogic/VoxelDestructiblePart.h"
#include "engine/platform/ProgressionAnalytics.h"
#include "engine/random/Random.h"

#include <set>
#include "engine/storage/SaveFile.h"
#include "game/track/ProgressionSupport.h"

#include <fstream>

#include "engine/storage/AtomicWrite.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/SaveFile.h"

#include <filesystem>
#include <system_error>

namespace forgerun::testing::track {
namespace {

using engine::platform::ProgressionStatus;

// Each value stands for a sequence of fixture events in the switch of the table test, not for a
// state the game stores.
enum class Outcome { Won, Lost, BossWon, BossLost, StageWeapon };

// One scheduled run: the first fields seed the saved record, the outcome picks the events, and the
// rest is what the manager must report once the next run is loaded.
struct Row {
  const char* name;
  Stage stage;
  int stageRuns, bossIndex;
  Outcome outcome;
  // After the end-of-run screen hid and the next run was loaded.
  int runs, stageRunsAfter, last, bossIndexAfter;
  // The stage moves on only by the stage weapon; a won, lost or boss run leaves it as it was.
  Stage stageAfter;
  bool nextIsBoss;
  // Null where the next level is a boss level, and the weapon check is then skipped.
  const char* stageWeaponShown;
};

class ProgressionTable : public Progression {};

TEST_F(ProgressionTable, EachOutcomeMovesTheCountersAsTheScheduleSays) {
  // A lost normal run still counts towards the stage (0 to 1) but leaves the last completed index
  // at -1. A lost boss run raises the total runs yet keeps the stage count at 5, so the same boss
  // level comes up again. Winning there gives 6 and moves the boss index from 0 to 1. The stage
  // counts 5 and 10 are the ones that bring a boss.
  const Row rows[] = {
      {"won", Stage::OneHandedSwords, 0, 0, Outcome::Won, 1, 1, 0, 0, Stage::OneHandedSwords, false,
       "OneHandedAxesStageWeapon"},
      {"lost", Stage::OneHandedSwords, 0, 0, Outcome::Lost, 1, 1, -1, 0, Stage::OneHandedSwords, false,
       "OneHandedAxesStageWeapon"},
      {"boss on stage run 5, won", Stage::OneHandedAxes, 5, 0, Outcome::BossWon, 1, 6, 0, 1, Stage::OneHandedAxes,
       false, "TwoHandedSwordsStageWeapon"},
      {"boss lost comes back", Stage::OneHandedAxes, 5, 1, Outcome::BossLost, 1, 5, -1, 1, Stage::OneHandedAxes, true,
       nullptr},
      {"boss again at 10", Stage::TwoHandedSwords, 9, 1, Outcome::Won, 1, 10, 0, 1, Stage::TwoHandedSwords, true,
       nullptr},
      {"stage weapon", Stage::TwoHandedSwords, 3, 0, Outcome::StageWeapon, 1, 0, 0, 0, Stage::Bows, false,
       "OneHandedAxesStageWeapon"},
      {"Bows wraps", Stage::Bows, 4, 0, Outcome::StageWeapon, 1, 0, 0, 0, Stage::OneHandedSwords, false,
       "OneHandedAxesStageWeapon"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto& d = saveLoad->LevelManagerData();
    // Back to the defaults, so no counter of the previous row leaks in; the expected totals of 1
    // assume a start from zero runs.
    d = {};
    d.CurrentStage = r.stage;
    d.CurrentStageRunsCompleted = r.stageRuns;
    d.CurrentBossPrefabIndex = r.bossIndex;
    // A marker value: it must still be 7 after an ordinary run and turn to -1 when the stage
    // changes.
    saveLoad->FinishRecordData().RecordRow = 7;
    // Has to follow the edits above, since the manager takes its progress from the record when it
    // is constructed. The table is built for the first row and then reused, so its content carries
    // over from row to row and may have been emptied by a stage change.
    Build();
    // Something on the table that only a reset takes away.
    if (table->MaterialsOnTable.empty()) table->AddMaterial(1, 2, true);
    int resets = 0;
    // Subscribed after the build, so the count covers just the run and its end. Declared after the
    // counter, it is destroyed before the variable its handler writes to.
    engine::Subscription resetSeen = table->OnNewMaterialLevelUnlocked.Subscribe([&] { ++resets; });
    Play(false);
    switch (r.outcome) {
      // The order decides the result: a crowd that dies after reaching the finish has won, while
      // the same death without the finish is the loss below.
      case Outcome::Won: EnterFinish(); CrowdDies(); break;
      case Outcome::Lost: CrowdDies(); break;
      case Outcome::BossWon: KillBoss(); VolleyEnds(); break;
      // A hit of 10 leaves the boss alive, so the end of the volley settles the run as lost.
      case Outcome::BossLost: CurrentBoss()->ReceiveHit(10); VolleyEnds(); break;
      case Outcome::StageWeapon: EnterFinish(); EnterStageWeapon(); break;
    }
    // Asked before the screen hides, because afterwards Level() is the next run.
    EXPECT_EQ(Level().CompletedStage, r.outcome == Outcome::StageWeapon);
    HidePanel();
    EXPECT_EQ(manager->RunsCompleted(), r.runs);
    EXPECT_EQ(manager->CurrentStageRunsCompleted(), r.stageRunsAfter);
    EXPECT_EQ(manager->LastCompletedLevelIndex(), r.last);
    EXPECT_EQ(manager->CurrentLevelIndex(), r.last + 1);
    EXPECT_EQ(manager->CurrentBossPrefabIndex(), r.bossIndexAfter);
    EXPECT_EQ(manager->CurrentStage(), r.stageAfter);
    // From here on Level() is the newly loaded run, so its boss flag follows from the stage count
    // just checked.
    EXPECT_EQ(Level().IsBossLevel, r.nextIsBoss);
    const bool stageChange = r.outcome == Outcome::StageWeapon;
    EXPECT_EQ(saveLoad->FinishRecordData().RecordRow, stageChange ? -1 : 7);
    EXPECT_EQ(resets, stageChange ? 1 : 0);
    EXPECT_EQ(table->MaterialsOnTable.empty(), stageChange);
    auto* finish = Level().Finish.Get();
    // A boss level hides the stage finish, and a normal level shows it.
    EXPECT_EQ(finish->StageFinish->ActiveSelf(), !r.nextIsBoss);
    if (r.stageWeaponShown) {
      // An assertion that ends the whole test, as the next two checks dereference the weapon.
      ASSERT_TRUE(finish->NextStageWeapon);
      EXPECT_EQ(finish->NextStageWeapon->Object().Name(), r.stageWeaponShown);
      EXPECT_TRUE(finish->NextStageWeapon->Object().ActiveSelf());
    }
    // The streamed message is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(game.Errors().empty()) << game.Errors().front();
  }
}

// The names met over 20 fixed seeds must cover all three bosses. As the seeds are fixed, the
// result is the same on each execution.
TEST_F(Progression, OnceEveryBossIsBeatenTheBossIsDrawnAtRandom) {
  std::set<std::string> met;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    engine::Random::InitState(seed);
    auto& d = saveLoad->LevelManagerData();
    d = {};
    d.CurrentStageRunsCompleted = 5;
    // One past the last of the three boss indexes 0 to 2, which means that each has been beaten.
    d.CurrentBossPrefabIndex = 3;
    Build();
    // Loading is enough here: the boss is already chosen and placed before the run starts.
    manager->LoadNextLevel(false);
    ASSERT_TRUE(Level().IsBossLevel);
    EXPECT_LT(manager->CurrentBossPrefabIndex(), 3);
    met.insert(CurrentBoss()->Object().Name());
  }
  EXPECT_EQ(met.size(), 3u);
}

TEST_F(Progression, RunsAreReportedByTheirZeroBasedIndex) {
  Build();
  Play(false);  // level 0
  CrowdDies();  // before the finish: a fail
  HidePanel();
  // Hiding the screen has loaded the next run already, so it is just started; Play would load
  // another one.
  StartRun();
  EnterFinish();
  CrowdDies();  // after the finish: still won
  HidePanel();
  StartRun();  // level 1
  EnterFinish();
  EnterStageWeapon();
  CrowdDies();  // the run has already ended
  std::vector<std::pair<ProgressionStatus, std::string>> events;
  for (auto& e : game.Analytics().events) events.emplace_back(e.status, e.progression);
  // Each run gives one start and one end. The failed run repeats Level_0, the won one moves on to
  // Level_1, and the late death after the stage weapon adds no seventh event.
  EXPECT_EQ(events, (std::vector<std::pair<ProgressionStatus, std::string>>{
                        {ProgressionStatus::Start, "Level_0"},
                        {ProgressionStatus::Fail, "Level_0"},
                        {ProgressionStatus::Start, "Level_0"},
                        {ProgressionStatus::Complete, "Level_0"},
                        {ProgressionStatus::Start, "Level_1"},
                        {ProgressionStatus::Complete, "Level_1"},
                    }));
  EXPECT_TRUE(Level().IsCompleted() && Level().CompletedStage);
}

TEST_F(Progression, ABossRunEndingWithTheBossAliveIsAFail) {
  saveLoad->LevelManagerData().CurrentStageRunsCompleted = 5;
  Build();
  Play(false);
  // Reaching the finish wins a normal run but not a boss run, where the boss has to die before the
  // volley ends.
  EnterFinish();
  VolleyEnds();
  EXPECT_FALSE(Level().IsCompleted());
  EXPECT_EQ(game.Analytics().events.back().status, ProgressionStatus::Fail);
}

// The fight of a boss level is kept across a restart of the game until it is won.
TEST_F(Progression, ABossFightSurvivesARestart) {
  saveLoad->LevelManagerData().CurrentStageRunsCompleted = 5;
  // A level-3 blade on a level-1 holder: 12 damage.
  auto& swords = saveLoad->MergeTableData();
  swords.SwordLevels = {3, 1};
  swords.SwordSlotIndexes = {0, 1};
  // Called ahead of Build, which makes a table only if there is none, so the damage can be checked
  // before a boss gets its health.
  BuildTable();
  ASSERT_EQ(table->CurrentDamage(), 12);
  Build();
  Play(false);
  auto* boss = CurrentBoss();
  ASSERT_EQ(boss->Object().Name(), "Boss_Golem");
  EXPECT_EQ(boss->InitialHealth, 432);
  // Two separate figures: the manager keeps 420 as the health of the first attempt, while this
  // boss starts with 432. At 12 damage these are 35 and 36 hits.
  EXPECT_EQ(manager->CurrentLevelInitialBossHealth(), 420);
  EXPECT_EQ(manager->CurrentLevelBossHealth(), 432);
  // The hits take 27 + 10 = 37 health. The first destroys part 2 and the second leaves part 7
  // standing, so a single part id is expected in the record.
  boss->_destructibleParts[2]->OnHit(27);
  boss->_destructibleParts[7]->OnHit(10);
  game.Engine().SetFocus(false);  // the game goes to the background, then is killed

  // Reads the file back over the record in memory, so the checks see what was really written at
  // the focus loss.
  ASSERT_TRUE(saveLoad->LoadLevelManagerData());
  EXPECT_EQ(saveLoad->LevelManagerData().DestroyedPartIds, std::vector<std::string>{"Golem_02"});
  EXPECT_EQ(saveLoad->LevelManagerData().CurrentLevelBossHealth, 432 - 37);
  Build();
  Play(false);
  boss = CurrentBoss();
  EXPECT_EQ(boss->InitialHealth, 432);
  // The restored boss keeps 432 as its full health and resumes at 395, rather than taking 395 as a
  // new maximum.
  EXPECT_EQ(boss->Health, 432 - 37);
  EXPECT_FALSE(boss->_destructibleParts[2]->Object().ActiveSelf());
  EXPECT_TRUE(boss->_destructibleParts[2]->IsDestroyed);
  EXPECT_EQ(manager->CurrentLevelInitialBossHealth(), 420) << "a restored fight keeps its first-attempt health";
  // Down to 130 it lives; at 129 it dies.
  boss->ReceiveHit(boss->Health - 130);
  // The hit was 395 - 130 = 265. The boss dies with health left, not at zero, and this pins the
  // limit between 130 and 129.
  EXPECT_TRUE(boss->IsAlive);
  boss->ReceiveHit(1);
  EXPECT_FALSE(boss->IsAlive);
  EXPECT_TRUE(Level().IsCompleted());
}

// A quit while the end-of-run screen is up keeps what the run achieved.
TEST_F(Progression, AQuitOnTheEndOfRunScreenKeepsTheOutcome) {
  // This reference is read again after the reload below, so the test relies on the load filling
  // the same record object.
  auto& d = saveLoad->LevelManagerData();
  d.CurrentStageRunsCompleted = 5;
  d.CurrentStage = Stage::OneHandedAxes;
  Build();
  Play(false);
  KillBoss();
  VolleyEnds();
  // The screen has not been hidden, so the outcome must already be in the record when the focus
  // goes.
  game.Engine().SetFocus(false);
  ASSERT_TRUE(saveLoad->LoadLevelManagerData());
  EXPECT_EQ(d.LastCompletedLevelIndex, 0);
  EXPECT_EQ(d.CurrentBossPrefabIndex, 1);
  EXPECT_EQ(d.CurrentStageRunsCompleted, 6);
  // A won fight leaves nothing to resume: neither its first-attempt health nor its destroyed
  // parts.
  EXPECT_EQ(d.CurrentLevelInitialBossHealth, 0);
  EXPECT_TRUE(d.DestroyedPartIds.empty());
  Build();
  Play(false);
  // Last completed index 0 gives level 1, and a stage count of 6 is no longer a boss run.
  EXPECT_EQ(Level().Index, 1);
  EXPECT_FALSE(Level().IsBossLevel);
}

TEST_F(Progression, AQuitAfterTheStageWeaponKeepsTheNewStage) {
  // The last stage, so the switch also has to wrap round to the first.
  saveLoad->LevelManagerData().CurrentStage = Stage::Bows;
  Build();
  Play(false);
  EnterFinish();
  EnterStageWeapon();
  game.Engine().SetFocus(false);
  ASSERT_TRUE(saveLoad->LoadLevelManagerData());
  EXPECT_EQ(saveLoad->LevelManagerData().CurrentStage, Stage::OneHandedSwords);
  EXPECT_EQ(saveLoad->LevelManagerData().CurrentStageRunsCompleted, 0);
  // The screen hides normally afterwards: the stage moves on once, not twice.
  HidePanel();
  EXPECT_EQ(manager->CurrentStage(), Stage::OneHandedSwords);
  // The run is credited once as well: index 0, although it was first counted before the save.
  EXPECT_EQ(manager->LastCompletedLevelIndex(), 0);
}

// The stage switch reaches the files with its resets (the best row, the table) whichever way the
// game goes down while the end-of-run screen is up: a focus loss, after which it may be killed, or
// a save cut short midway, which the next start completes.
TEST_F(Progression, TheStageSwitchReachesTheFilesWithItsResets) {
  // Just the file name, because the write fault below compares names without their directory.
  const std::string tableFile = std::filesystem::path(_1CodeBase::Data::MergeTableData::FILE).filename();
  auto reachStageWeapon = [&] {
    saveLoad->LevelManagerData() = {};
    saveLoad->LevelManagerData().CurrentStage = Stage::Bows;
    // The old stage, row and table are put on file first. A file that the switch failed to rewrite
    // then shows its old content instead of passing by chance.
    saveLoad->SaveLevelManagerData(saveLoad->LevelManagerData());
    saveLoad->FinishRecordData().RecordRow = 7;
    saveLoad->SaveFinishRecordData(saveLoad->FinishRecordData());
    Build();
    if (table->MaterialsOnTable.empty()) table->AddMaterial(1, 2, true);  // only a reset takes it away
    table->SaveMergeTableData();
    Play(false);
    EnterFinish();
    EnterStageWeapon();
  };
  // What the next start reads: the stage and whether its resets came with it.
  auto onFile = [&] {
    EXPECT_TRUE(saveLoad->LoadLevelManagerData());
    EXPECT_TRUE(saveLoad->LoadFinishRecordData());
    EXPECT_TRUE(saveLoad->LoadMergeTableData());
    // The two checks below compare both ways: a switched stage needs row -1 and an empty table, an
    // unswitched one needs the row and the material still there. A mix of old and new files fails
    // in either case.
    const bool switched = saveLoad->LevelManagerData().CurrentStage == Stage::OneHandedSwords;
    EXPECT_EQ(saveLoad->FinishRecordData().RecordRow == -1, switched) << "the best row goes with the stage";
    EXPECT_EQ(saveLoad->MergeTableData().MaterialLevels.empty(), switched) << "the table goes with the stage";
    return switched;
  };
  {
    SCOPED_TRACE("focus lost");
    reachStageWeapon();
    game.Engine().SetFocus(false);
    EXPECT_TRUE(onFile());
    game.Engine().SetFocus(true);
    HidePanel();
  }
  {
    SCOPED_TRACE("the table's file refused midway");
    reachStageWeapon();
    // Refuses writes to the table's file and lets the others through, which cuts the save off
    // between files.
    engine::SetWriteFaultForTesting([&](const std::filesystem::path& p) {
      return p.filename() == tableFile ? std::make_error_code(std::errc::io_error) : std::error_code{};
    });
    HidePanel();
    // Cleared before the recovery, which has to write the same file, and before the handler's
    // captured name goes out of scope.
    engine::SetWriteFaultForTesting({});
    const auto journal = engine::ResolveDataPath(engine::SaveFile::kJournalFile);
    EXPECT_TRUE(std::filesystem::exists(journal)) << "the whole switch waits in the journal";
    // Applies the journal to the files, so it must run before the loads in onFile.
    saveLoad->PrepareSaveFiles();
    EXPECT_TRUE(onFile()) << "the next start completes it before anything reads";
    EXPECT_FALSE(std::filesystem::exists(journal));
  }
}

// A damaged or hand-edited record still gives a playable level.
TEST_F(Progression, OutOfRangeSavedValuesAreReplacedAndTheLevelLoads) {
  auto& d = saveLoad->LevelManagerData();
  d.CurrentStage = static_cast<Stage>(9);
  d.CurrentBossPrefabIndex = -4;
  // Makes the next level a boss level, so the bad health values below really come into use.
  d.CurrentStageRunsCompleted = 5;
  d.CurrentLevelInitialBossHealth = -100;
  d.CurrentLevelBossHealth = 2'000'000'000;
  d.LastCompletedLevelIndex = -7;
  Build();
  EXPECT_EQ(manager->CurrentStage(), Stage::OneHandedSwords);
  EXPECT_EQ(manager->CurrentBossPrefabIndex(), 0);
  EXPECT_EQ(manager->LastCompletedLevelIndex(), -1);
  // Three errors for the three values replaced above, raised before a level is loaded.
  EXPECT_EQ(game.Errors().size(), 3u);
  Play(false);
  ASSERT_TRUE(Level().IsBossLevel);
  auto* boss = CurrentBoss();
  // The run's start gave the boss a real health; it can be beaten.
  EXPECT_GT(boss->InitialHealth, 0);
  // The saved 2,000,000,000 must not survive as the current health.
  EXPECT_LE(boss->Health, boss->InitialHealth);
  KillBoss();
  VolleyEnds();
  EXPECT_TRUE(Level().IsCompleted());
}

TEST_F(Progression, NoBossTemplatesPlaysTheBossLevelAsANormalOne) {
  saveLoad->LevelManagerData().CurrentStageRunsCompleted = 5;
  // With no runs completed the level would show its preset and place no elements, and the check
  // for placed elements below would fail.
  saveLoad->LevelManagerData().RunsCompleted = 6;
  Build();
  // Emptied after the build and before the load, which is when a boss template is needed.
  manager->BossPrefabs.clear();
  Play(false);
  EXPECT_FALSE(Level().IsBossLevel);
  EXPECT_FALSE(PlacedElements(Level().Object()).empty());
  EXPECT_EQ(game.Errors().size(), 1u);
}

TEST_F(Progression, ADestroyedLevelNoLongerHearsLaterRuns) {
  Build();
  Play(false);
  auto* first = &Level();
  Play(false);
  EXPECT_NE(&Level(), first);
  CrowdDies();
  // If the first level still listened, this one death would be counted twice.
  EXPECT_EQ(manager->RunsCompleted(), 1);
  EXPECT_EQ(game.Analytics().events.size(), 3u);  // two starts, one end
}

// A save file that cannot be read is replaced by first-run progress at boot; the level loads.
TEST(DamagedSave, BootsIntoAPlayableFirstLevel) {
  // Not on the fixture, which boots in its set-up: the damaged file has to be in place before the
  // boot.
  GameHarness game;
  std::filesystem::create_directories(game.DataDir() / "gameData");
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // boot reads it.
  std::ofstream(game.DataDir() / _1CodeBase::Data::LevelManagerData::FILE) << "{ not a save";
  game.Boot();
  ASSERT_TRUE(game.StepUntil([] { return engine::ActiveSceneName() == "Main"; }, 60));
  auto& saveLoad = game.Container().Resolve<_1CodeBase::Services::SaveLoad::SaveLoadService>();
  EXPECT_EQ(saveLoad.LevelManagerData().LastCompletedLevelIndex, -1);
  auto& object = engine::Instantiate(LevelManagerTemplate());
  auto* manager = object.GetComponent<LevelLogic::LevelManager>();
  auto& table = engine::SceneObject::Create("MergeTable").AddComponent<_1CodeBase::GameLogic::MergeTableLogic::MergeTable>();
  manager->Construct(saveLoad, game.Container().Resolve<_1CodeBase::Infrastructure::StateManagement::GameStateMachine>(),
                     table, game.Container().Resolve<_1CodeBase::StaticData::StaticDataService>());
  manager->LoadNextLevel(false);
  manager->StartCurrentLevel();
  game.Step(30);
  ASSERT_NE(manager->CurrentLevel(), nullptr);
  // The first-run index of -1 plus one.
  EXPECT_EQ(manager->CurrentLevel()->Index, 0);
  EXPECT_TRUE(manager->CurrentLevel()->Object().FindChild("PresetLevel_0")->ActiveSelf());
  EXPECT_TRUE(game.Errors().empty()) << game.Errors().front();
}

}  // namespace
}  // namespace forgerun::testing::track
