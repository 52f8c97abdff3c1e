// The meta progression in a real window: the cages, the books screen, the calendar and the wheel.
// With FORGERUN_KEEP_SHOTS set to a folder, each picture is kept there.
#include "SceneBuilders.h"
#include "WindowFixture.h"

#include <chrono>
#include <cstdlib>
#include <optional>

#include "1CodeBase/GameLogic/DailyCalendar/DailyCalendar.h"
#include "1CodeBase/GameLogic/EnchantmentBooksLogic/EnchantmentBooks.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MaterialSlot.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MergeTable.h"
#include "1CodeBase/GameLogic/MergeTableLogic/TableGiftBox.h"
#include "1CodeBase/GameLogic/MetaLayerLogic/MetaLayer.h"
#include "1CodeBase/GameLogic/PlayerLogic/Wallet.h"
#include "1CodeBase/Infrastructure/Factories/IGameFactory.h"
#include "1CodeBase/Infrastructure/StateManagement/GameStateMachine.h"
#include "1CodeBase/Services/Ads/IAdsService.h"
#include "1CodeBase/Services/SaveLoad/SaveLoadService.h"
#include "1CodeBase/StaticData/StaticDataService.h"
#include "1CodeBase/UI/EnchantmentBooksUI/EnchantmentBookSectionUI.h"
#include "1CodeBase/UI/EnchantmentBooksUI/EnchantmentBooksCanvas.h"
#include "1CodeBase/UI/MergeTableUI/MergeTableCanvas.h"
#include "1CodeBase/UI/MetaLayerUI/MetaLayerCanvas.h"
#include "Assets/Assets.h"
#include "Assets/Look/Models.h"
#include "Assets/Look/Palette.h"
#include "Assets/MergeTable/MergeTableLayout.h"
#include "Assets/Meta/MetaLayerLayout.h"
#include "Assets/Meta/MetaTemplates.h"
#include "SpinWheel/SpinWheelManager.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/clock/Clock.h"
#include "engine/clock/TimeText.h"
#include "engine/random/Random.h"
#include "engine/storage/TemporaryDataDirectory.h"

namespace forgerun::window_tests {
namespace {

using namespace _1CodeBase;
using namespace std::chrono_literals;
namespace Look = Assets::Look;
using GameLogic::Collectables::GiftBoxType;

// Stands in for the game's factory with plain pointers that the fixture and the tests fill in. It
// owns none of them, and a screen that asks for something not yet set gets null. Player() and
// LevelManager() give null in every test, so whatever needs a player or a level manager has to be
// handed it directly.
class Factory : public Infrastructure::Factories::IGameFactory {
 public:
  engine::Task<> WarmUp() override { co_return; }
  void CleanUp() override {}
  _1CodeBase::GameLogic::PlayerLogic::Player* Player() const override { return nullptr; }
  engine::Task<> InitializeGame() override { co_return; }
  engine::Task<> CreateLevelManager() override { co_return; }
  GameLogic::PlayerLogic::Wallet* Wallet() const override { return wallet; }
  GameLogic::MergeTableLogic::MergeTable* MergeTable() const override { return mergeTable; }
  GameLogic::MetaLayerLogic::MetaLayer* MetaLayer() const override { return metaLayer; }
  GameLogic::LevelLogic::LevelManager* LevelManager() const override { return nullptr; }
  GameLogic::PlayerLogic::Wallet* wallet = nullptr;
  GameLogic::MergeTableLogic::MergeTable* mergeTable = nullptr;
  GameLogic::MetaLayerLogic::MetaLayer* metaLayer = nullptr;
};

// Answers each ad request at once, inside the call itself, so no test waits for an ad to close. A
// rewarded ad reports false, meaning no reward is granted through it.
class NoAds : public Services::Ads::IAdsService {
 public:
  void ShowInterstitial(std::function<void()> closed) override {
    if (closed) closed();
  }
  void ShowRewardedAd(std::function<void(bool)> closed, Services::Ads::RewardedAdTypes) override {
    if (closed) closed(false);
  }
};

class MetaScreensTest : public WindowTest {
 protected:
  // The order matters: the window and engine come first, then the clock and the registered assets,
  // and only then the static data and the wallet. Those two are optionals so that they can be
  // built here instead of with the fixture's other members.
  void SetUp() override {
    WindowTest::SetUp();
    // GTEST_SKIP in the base only returns from the base's own SetUp, so without this check the
    // rest would run with no engine.
    if (IsSkipped()) return;
    engine::Clock::SetCurrent(clock);
    Assets::RegisterAll();
    statics.emplace();
    wallet.emplace(service);
    factory.wallet = &*wallet;
  }
  // Runs for skipped tests too. The base goes first, so the engine and its scene are gone while
  // the wallet, the service and the fake clock still exist; then the clock is taken away so that
  // the next test does not inherit it.
  void TearDown() override {
    WindowTest::TearDown();
    engine::Clock::SetCurrent(nullptr);
  }
  // Draws the frames, checks the layout and keeps a copy under the given name if asked. Every shot
  // is written to the same shot.png, so the copy has to be made before the next one is taken. The
  // target folder must already exist, because this form of copy_file throws on failure.
  Shot Picture(const char* name, int frames = 3) {
    Shot shot = Shoot(frames);
    ExpectLayout(name);
    if (const char* dir = std::getenv("FORGERUN_KEEP_SHOTS"))
      std::filesystem::copy_file(_dir / "shot.png", std::filesystem::path(dir) / (std::string(name) + ".png"),
                                 std::filesystem::copy_options::overwrite_existing);
    return shot;
  }
  // Stores the template in the fixture before instantiating it, so it lives until after TearDown
  // has destroyed the engine. The component must sit on the template's root object, since the
  // result of GetComponent is dereferenced unchecked.
  template <class T>
  T& Make(const std::shared_ptr<engine::ObjectTemplate>& tpl) {
    _templates.push_back(tpl);
    return *engine::Instantiate(*tpl).GetComponent<T>();
  }
  // Gives pixels with the origin at the bottom left, the same coordinates Shot::AtScreen takes, so
  // a positive y offset moves up.
  static glm::vec2 ScreenCentre(const engine::SceneObject& o) {
    return engine::ui::RectTransform::Of(o)->ScreenRect().Center();
  }

  // The data folder outlives everything that saves into it.
  engine::TemporaryDataDirectory data{"forgerun-window"};
  std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>();
  Services::SaveLoad::SaveLoadService service;
  std::optional<StaticData::StaticDataService> statics;
  std::optional<GameLogic::PlayerLogic::Wallet> wallet;
  Factory factory;
  NoAds ads;
  Infrastructure::StateManagement::GameStateMachine machine;

 private:
  std::vector<std::shared_ptr<engine::ObjectTemplate>> _templates;
};

TEST_F(MetaScreensTest, CagesWithTheirIncomeAndTheOfflinePanel) {
  Look::ApplyRenderSettings();
  engine::Instantiate(engine::ObjectTemplate(Look::BuildSun()));
  // The game's own pose for the cages.
  AddMainCamera(Assets::MetaLayerLayout::CameraPosition, Assets::MetaLayerLayout::CameraTarget);
  // The save record is filled before the layer is constructed or activated, so both steps find the
  // two open cages and the last visit. That visit lies two hours, or 120 minutes, before the fake
  // clock's present.
  auto& record = service.MetaLayerData();
  record.CagesUnlockStatuses = {true, true, false, false, false, false, false, false};
  record.LastOnlineTime = engine::FormatUtcTime(clock->UtcNow() - 2h);
  auto& layer = Make<GameLogic::MetaLayerLogic::MetaLayer>(Assets::Meta::MetaLayerTemplate());
  layer.Construct(service, *statics, *wallet);
  layer.Object().SetActive(true);
  // The screen reaches the layer through the factory, so this pointer has to be set before the
  // screen's Construct.
  factory.metaLayer = &layer;
  auto& screen = Make<UI::MetaLayerUI::MetaLayerCanvas>(Assets::Meta::MetaLayerCanvasTemplate());
  screen.Construct(factory, machine, ads);
  screen.UpdateButtons();
  // Two open cages bringing 2 and 4 a minute over 120 minutes make 6 * 120 = 720, the same figure
  // the panel must print as text.
  EXPECT_EQ(layer.PassiveIncome(), (2 + 4) * 120);
  EXPECT_EQ(screen._passiveIncome->GetText(), "720");
  Shot withPanel = Picture("meta-layer-income", 40);
  // The panel's dark face in the middle of the screen.
  EXPECT_TRUE(Near(withPanel.AtScreen(ScreenCentre(*screen._passiveIncomePanel) + glm::vec2(0, -150)),
                   glm::vec3(Look::Palette::PanelDark), 0.12f));
  // Both the panel and its background are hidden, so the second picture shows the row of cages
  // itself.
  screen._passiveIncomePanel->SetActive(false);
  screen._passiveIncomeBg->SetActive(false);
  Shot row = Picture("meta-layer", 3);
  // The open cage in the middle shows its boss; the sky stays at the top.
  EXPECT_TRUE(Near(row.AtScreen({5.0f, row.height - 5.0f}), glm::vec3(Look::Palette::Sky), 0.08f));
}

TEST_F(MetaScreensTest, BooksAsCardsWithStarsAndProgress) {
  auto& record = service.EnchantmentBooksData();
  // Three open and three locked books, which is where the two counts of 3 further down come from.
  // The stars belong to the three open ones.
  record.EnchantmentBookUnlockStatuses = {true, true, true, false, false, false};
  record.EnchantmentBookStars = {3, 1, 0};
  record.EnchantmentBookPercentagesCompleted = {1, 1, 1, 1.0f, 0.4f};
  // Levels count from 1 while cards count from 0, so level 1 is the card at index 0.
  record.EquippedEnchantmentBookLevel = 1;
  // The books component is passed to the screen by reference, as the factory's Player() gives
  // null.
  auto& books = engine::SceneObject::Create("Player").AddComponent<GameLogic::EnchantmentBooksLogic::EnchantmentBooks>();
  books.Construct(service, *statics, *wallet);
  wallet->SetCoinsAmount(500);
  auto& screen = Make<UI::EnchantmentBooksUI::EnchantmentBooksCanvas>(Assets::Meta::EnchantmentBooksCanvasTemplate());
  screen.Construct(books, ads, factory);
  screen.EnablePanel();
  Shot shot = Picture("enchantment-books", 4);
  EXPECT_EQ(screen._unlockedEnchantmentBooksSection->Children().size(), 3u);
  EXPECT_EQ(screen._lockedEnchantmentBooksSection->Children().size(), 3u);
  // The equipped first card is washed in gold; the second, of the same rarity, is not.
  auto face = [&](size_t i) {
    // Reads a point 12 pixels in from the card's left edge at half its height.
    const auto rect = engine::ui::RectTransform::Of(*screen._unlockedEnchantmentBooksSection->Children()[i])->ScreenRect();
    return shot.AtScreen(rect.min + glm::vec2(12.0f, rect.size.y * 0.5f));
  };
  // Only the order of the channels is compared, so the shades may change as long as gold keeps
  // more red than blue and the plain card more blue than red.
  EXPECT_GT(face(0).r, face(0).b) << Show(face(0));
  EXPECT_GT(face(1).b, face(1).r) << Show(face(1));
  // The equipped card's Equip place shows the gold badge, the others the orange button.
  auto equipSpot = [&](engine::Ref<engine::SceneObject>& grid, size_t i, const Shot& s) {
    // The button's place is read from the live scene at the moment of the call, while the colour
    // comes from the picture passed in. The two match only if nothing has moved since that
    // picture, so the checks on the first shot must stay before the scroll.
    auto* card = grid->Children()[i]->GetComponent<UI::EnchantmentBooksUI::EnchantmentBookSectionUI>();
    return s.AtScreen(engine::ui::RectTransform::Of(card->_equipButton->Object())->ScreenRect().Center() + glm::vec2(0, 14));
  };
  EXPECT_TRUE(Near(equipSpot(screen._unlockedEnchantmentBooksSection, 0, shot), glm::vec3(Look::Palette::Gold)))
      << Show(equipSpot(screen._unlockedEnchantmentBooksSection, 0, shot));
  EXPECT_TRUE(Near(equipSpot(screen._unlockedEnchantmentBooksSection, 1, shot), glm::vec3(Look::Palette::ButtonAlt)))
      << Show(equipSpot(screen._unlockedEnchantmentBooksSection, 1, shot));

  // Scrolled down to the locked books: none shows an orange Equip.
  screen._scrollRect->SetVerticalNormalizedPosition(0.0f);
  // A new picture is needed after the scroll, because the first one still shows the open books.
  Shot locked = Picture("enchantment-books-locked", 4);
  for (size_t i = 0; i < 3; ++i)
    EXPECT_FALSE(Near(equipSpot(screen._lockedEnchantmentBooksSection, i, locked), glm::vec3(Look::Palette::ButtonAlt)))
        << "locked card " << i << " " << Show(equipSpot(screen._lockedEnchantmentBooksSection, i, locked));
}

TEST_F(MetaScreensTest, SevenDaysWithTodayMarked) {
  // The clock has to be set before Construct. It reads noon on the 6th while the save was last
  // opened on day 5, so the calendar is expected to move on from index 2 to index 3.
  clock->Set(engine::UtcTime(std::chrono::sys_days{std::chrono::year{2025} / 3 / 6}) + 12h);
  auto& record = service.DailyCalendarData();
  record.WasIntroduced = true;
  record.LastDayOpened = 5;
  record.CurrentDayIndex = 2;
  GameLogic::LevelLogic::LevelManager levelManager;
  auto& calendar = Make<GameLogic::DailyCalendar::DailyCalendar>(Assets::Meta::DailyCalendarCanvasTemplate());
  calendar.Construct(service, levelManager);
  // A fatal check, as the cells compared below only mean today and yesterday if the index is 3.
  ASSERT_EQ(calendar.CurrentDayIndex(), 3);
  Shot shot = Picture("daily-calendar", 3);
  // Today's cell has the gold glow round its edge; yesterday's has none.
  auto edge = [&](size_t cell) {
    const auto rect = engine::ui::RectTransform::Of(calendar._dailyRewards[cell]->Object())->ScreenRect();
    // Three pixels outside the cell's left edge, where only a glow that reaches past the cell can
    // add colour.
    return shot.AtScreen({rect.min.x - 3.0f, rect.Center().y});
  };
  EXPECT_GT(edge(3).r, edge(2).r + 0.2f) << Show(edge(3)) << " " << Show(edge(2));
}

TEST_F(MetaScreensTest, TheWheelTurns) {
  auto& table = engine::SceneObject::Create("MergeTable").AddComponent<GameLogic::MergeTableLogic::MergeTable>();
  table.SetMaxUnlockedMaterialLevel(6);
  // Set before the wheel's Construct, which gets the table only by way of the factory.
  factory.mergeTable = &table;
  auto tpl = Assets::Meta::SpinWheelPopupCanvasTemplate();
  engine::SceneObject& canvas = engine::Instantiate(*tpl);
  engine::SceneObject& popup = *canvas.FindChild("SpinWheelPopup");
  auto& wheel = *popup.GetComponent<SpinWheelManager>();
  wheel.Construct(factory);
  popup.SetActive(true);
  // The returned shot is not needed; the call still checks the layout and keeps the picture.
  Picture("spin-wheel", 2);
  // Scripted right before the click, so that the spin draws this value and not a random one.
  engine::Random::Script({450});
  wheel.OnSpinButtonClick();
  // The 45 frames must end while the wheel is still turning, or the check below fails.
  Shot turning = Picture("spin-wheel-turning", 45);
  EXPECT_TRUE(wheel.IsWheelSpinning());
  EXPECT_NE(wheel.wheel->GetTransform().LocalEulerAngles().z, 0.0f);
  (void)turning;
}

// The wheel where the player meets it: opened by a mystery box on the merge table, over the
// dimmed table, its slices, pointer and spin button in view.
TEST_F(MetaScreensTest, AMysteryBoxOpensTheWheelOverTheTable) {
  Look::ApplyRenderSettings();
  engine::Instantiate(engine::ObjectTemplate(Look::BuildSun()));
  auto& camera = AddMainCamera(Assets::MergeTableLayout::CameraPosition, Assets::MergeTableLayout::CameraTarget);
  camera.SetFieldOfView(Assets::MergeTableLayout::CameraFieldOfView);
  // The cast gives null if the catalogue holds something other than an object template, which the
  // next line turns into a plain failure instead of a crash.
  auto* tableTemplate = dynamic_cast<engine::ObjectTemplate*>(engine::AssetCatalogue::Instance().LoadNow("MergeTable"));
  ASSERT_NE(tableTemplate, nullptr);
  auto& table = *engine::Instantiate(*tableTemplate).GetComponent<GameLogic::MergeTableLogic::MergeTable>();
  table.Construct(*wallet, service, *statics, factory);
  table.Initialize();
  table.SetMaxUnlockedMaterialLevel(6);
  factory.mergeTable = &table;
  // Each number is used for both arguments, so the four materials differ from one another.
  for (int place : {1, 3, 5, 8}) table.AddMaterial(place, place, true);
  auto* screenTemplate = dynamic_cast<engine::ObjectTemplate*>(engine::AssetCatalogue::Instance().LoadNow("MergeTable_Canvas"));
  ASSERT_NE(screenTemplate, nullptr);
  auto& screen = engine::Instantiate(*screenTemplate);
  screen.GetComponent<UI::MergeTableUI::MergeTableCanvas>()->Construct(factory);
  auto& wheel = *screen.FindComponentInChildren<SpinWheelManager>(true);
  wheel.Construct(factory);

  // The camera stays still for the rest of the test, so this one pixel can be compared in the
  // pictures before and after the wheel opens.
  const glm::vec2 tableAt = glm::vec2(camera.WorldToScreen(table._materialSlots[6]->GetTransform().Position()));
  Shot before = Picture("merge-table-before-wheel", 20);
  table.AddGiftBox(GiftBoxType::Mystery);
  // Popping the box must open the wheel within the call: the next line checks it with no frame in
  // between.
  table.GiftBoxesOnTable.front()->GetComponent<GameLogic::MergeTableLogic::TableGiftBox>()->Pop();
  ASSERT_TRUE(wheel.Object().ActiveInHierarchy());
  Shot open = Picture("merge-table-wheel", 4);
  // The table behind is dimmed; the spin button shows in its own colour over it.
  const glm::vec3 lit = before.AtScreen(tableAt), dimmed = open.AtScreen(tableAt);
  // At least a fifth of the brightness must go: a spot whose channels add up to 1.5 before has to
  // fall below 1.2.
  EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, 0.8f * (lit.r + lit.g + lit.b)) << Show(lit) << " " << Show(dimmed);
  const glm::vec2 spin = ScreenCentre(wheel.startButton->Object()) + glm::vec2(0.0f, 30.0f);
  EXPECT_TRUE(Near(open.AtScreen(spin), glm::vec3(Look::Palette::Button), 0.12f)) << Show(open.AtScreen(spin));
}

}  // namespace
}  // namespace forgerun::window_tests
