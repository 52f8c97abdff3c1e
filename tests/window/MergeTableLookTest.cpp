// The merge table and its screens, drawn as the player sees them between runs.
#include "SceneBuilders.h"
#include "WindowFixture.h"

#include "1CodeBase/GameLogic/MergeTableLogic/MaterialSlot.h"
#include "1CodeBase/GameLogic/MergeTableLogic/TableMaterial.h"
#include "1CodeBase/UI/CoinsUI.h"
#include "1CodeBase/UI/MergeTableUI/MergeTableButtons.h"
#include "1CodeBase/UI/MergeTableUI/MergeTableCanvas.h"
#include "1CodeBase/Services/SaveLoad/SaveLoadService.h"
#include "Assets/Assets.h"
#include "Assets/Look/Models.h"
#include "Assets/MergeTable/MergeTableLayout.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/DataDirectory.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/MergeTableFakes.h"

namespace forgerun::window_tests {
namespace {

using namespace merge_test;
using namespace _1CodeBase::GameLogic::MergeTableLogic;
using namespace _1CodeBase::UI::MergeTableUI;

class MergeTableLookTest : public WindowTest {
 protected:
  engine::ObjectTemplate* Load(const std::string& key) {
    auto task = engine::AssetCatalogue::Instance().LoadAsync<engine::ObjectTemplate>(key);
    for (int i = 0; i < 10 && !task.IsCompleted(); ++i) _driver->Frame(engine::WindowDriver::kFrameDelta);
    return task.IsCompleted() ? task.Result() : nullptr;
  }
  // The game's assets, its light and the table's camera, as the merge-table state sets them.
  engine::Camera& SetUpTableScene() {
    Assets::RegisterAll();
    engine::SetDataDirectory(_dir);
    Assets::Look::ApplyRenderSettings();
    engine::Instantiate(engine::ObjectTemplate(Assets::Look::BuildSun()));
    auto& camera = AddMainCamera(Assets::MergeTableLayout::CameraPosition, Assets::MergeTableLayout::CameraTarget);
    camera.SetFieldOfView(Assets::MergeTableLayout::CameraFieldOfView);
    return camera;
  }

  // The services the table stands on, for one test.
  struct TableServices {
    _1CodeBase::Services::SaveLoad::SaveLoadService saves;
    _1CodeBase::GameLogic::PlayerLogic::Wallet wallet{saves};
    FakeStaticData statics;
    FakeGameFactory factory;
  };
  // The table from its template on those services, with a level manager beside it; null when the
  // template does not load.
  MergeTable* BuildTable(TableServices& services) {
    auto& levelManager =
        engine::SceneObject::Create("LevelManager").AddComponent<_1CodeBase::GameLogic::LevelLogic::LevelManager>();
    services.factory.levelManager = &levelManager;
    auto* tableTemplate = Load("MergeTable");
    if (!tableTemplate) return nullptr;
    auto* table = engine::Instantiate(*tableTemplate).GetComponent<MergeTable>();
    table->Construct(services.wallet, services.saves, services.statics, services.factory);
    services.factory.table = table;
    return table;
  }
};

TEST_F(MergeTableLookTest, LevelsPricesAndCoinsReadAtAGlance) {
  auto& camera = SetUpTableScene();

  TableServices services;
  auto& [saves, wallet, statics, factory] = services;
  wallet.SetCoinsAmount(240);
  statics.config.NextLevelThreshold = {3, 5, 6};
  RecordingAds ads;
  auto* table = BuildTable(services);
  ASSERT_NE(table, nullptr);
  auto& levelManager = *factory.levelManager;
  levelManager.SetRunsCompleted(2);
  auto& d = saves.MergeTableData();
  d.MaterialLevels = {1, 2, 3, 1, 5};
  d.MaterialSlotIndexes = {1, 2, 4, 6, 8};
  d.SwordLevels = {4, 2};
  d.SwordSlotIndexes = {0, 2};
  table->Initialize();

  auto* screenTemplate = Load("MergeTable_Canvas");
  ASSERT_NE(screenTemplate, nullptr);
  auto& screen = engine::Instantiate(*screenTemplate);
  screen.GetComponent<MergeTableCanvas>()->Construct(factory);
  screen.FindComponentInChildren<StackButton>(true)->Construct(*table);
  screen.FindComponentInChildren<BuyMaterialButton>(true)->Construct(*table, wallet);
  screen.FindComponentInChildren<NextWeaponLevelUI>(true)->Construct(*table);
  screen.FindComponentInChildren<AutoMergeButton>(true)->Construct(*table, ads);
  screen.GetComponent<AddCoinsForRewardedAdButton>()->Construct(*table, ads, wallet, &levelManager);
  auto* currencyTemplate = Load("Currency_Canvas");
  ASSERT_NE(currencyTemplate, nullptr);
  auto& currency = engine::Instantiate(*currencyTemplate);
  currency.GetComponent<_1CodeBase::UI::CoinsUI>()->UpdateAmountInstantly(wallet.CoinsAmount());

  Shot shot = Shoot(30);
  if (const char* keep = std::getenv("FORGERUN_KEEP_SHOT")) std::filesystem::copy_file(_dir / "shot.png", keep,
                                                                                     std::filesystem::copy_options::overwrite_existing);
  const float scale = static_cast<float>(shot.width) / 1080.0f;
  // Every place of the table on screen, inside the window.
  for (auto& place : table->_materialSlots) {
    const glm::vec3 s = camera.WorldToScreen(place->GetTransform().Position());
    EXPECT_GT(s.x, 0.0f);
    EXPECT_LT(s.x, static_cast<float>(shot.width));
    EXPECT_GT(s.y, 0.2f * static_cast<float>(shot.height)) << "above the buttons";
    EXPECT_LT(s.y, 0.85f * static_cast<float>(shot.height)) << "below the coins";
  }
  // A material at rest wears a black rim of 5 pixels: the top white block, scanned leftwards. A
  // block's rim leaves its corners along their diagonals, so a level scan sees 3 to 5 of them.
  auto* block = dynamic_cast<TableMaterial*>(table->_materialSlots[7]->SlotItem());
  ASSERT_NE(block, nullptr);
  glm::vec2 p = glm::vec2(camera.WorldToScreen(block->GetTransform().Position() + glm::vec3(0.0f, 0.3f, 0.0f)));
  const glm::vec3 black{0.0f, 0.0f, 0.0f};
  while (p.x > 1.0f && !Near(shot.AtScreen(p), black)) p.x -= 1.0f;
  int rim = 0;
  for (; p.x > 1.0f && Near(shot.AtScreen(p), black); p.x -= 1.0f) ++rim;
  EXPECT_GE(rim, 3) << "at x " << p.x;
  EXPECT_LE(rim, 6) << "at x " << p.x;
  // The buy button in its orange at the bottom, the coins panel dark at the top.
  // Sampled near its right edge, between its label and its price, clear of the material's icon.
  const auto buyRect =
      engine::ui::RectTransform::Of(screen.FindComponentInChildren<BuyMaterialButton>(true)->Object())->ScreenRect();
  const glm::vec3 buy = shot.AtScreen(buyRect.min + glm::vec2(0.95f * buyRect.size.x, 0.5f * buyRect.size.y));
  EXPECT_GT(buy.r, buy.b + 0.3f) << Show(buy);
  const glm::vec3 coins = shot.AtScreen({540.0f * scale + 150.0f * scale, (1920.0f - 110.0f) * scale});
  EXPECT_LT(coins.r, 0.4f) << Show(coins);
}

// Levels told apart without their numbers: each its own colour, none the table's wood, and a
// shape family to each run of three.
TEST_F(MergeTableLookTest, MaterialLevelsReadByColourAndShape) {
  auto& camera = SetUpTableScene();
  TableServices services;
  auto* table = BuildTable(services);
  ASSERT_NE(table, nullptr);
  auto& d = services.saves.MergeTableData();
  d.MaterialLevels = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  d.MaterialSlotIndexes = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  d.SwordLevels = {10, 11, 12};
  d.SwordSlotIndexes = {0, 1, 2};
  table->Initialize();
  Shot shot = Shoot(30);
  if (const char* dir = std::getenv("FORGERUN_KEEP_SHOTS")) {
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(_dir / "shot.png", std::filesystem::path(dir) / "merge-table-levels.png",
                               std::filesystem::copy_options::overwrite_existing);
  }
  std::vector<glm::vec3> seen(13);
  std::vector<const engine::Mesh*> shapes(13);
  std::vector<MaterialSlot*> places;
  for (auto* list : {&table->_materialSlots, &table->SwordSlots})
    for (auto& place : *list) places.push_back(place.Get());
  for (auto* place : places) {
    auto* material = dynamic_cast<TableMaterial*>(place->SlotItem());
    if (!material) continue;
    // Low on the item's front, clear of its number above it.
    const glm::vec3 at = material->GetTransform().Position() + glm::vec3(0.0f, -0.12f, -0.2f);
    seen[static_cast<std::size_t>(material->Level)] = shot.AtScreen(glm::vec2(camera.WorldToScreen(at)));
    shapes[static_cast<std::size_t>(material->Level)] = material->GetComponent<engine::MeshRenderer>()->mesh.get();
  }
  const glm::vec3 wood = shot.AtScreen(glm::vec2(camera.WorldToScreen(table->GetTransform().Position() +
                                                                         glm::vec3(-3.6f, 0.0f, -3.8f))));
  for (int level = 1; level <= 12; ++level) {
    ASSERT_NE(shapes[level], nullptr) << "level " << level << " is not on the table";
    EXPECT_GT(glm::distance(seen[level], wood), 0.2f) << "level " << level << " melts into the table " << Show(seen[level]);
    if (level > 1) {
      EXPECT_GT(glm::distance(seen[level], seen[level - 1]), 0.15f)
          << "levels " << level - 1 << " and " << level << ": " << Show(seen[level - 1]) << " " << Show(seen[level]);
      // Within a run of three the shape grows; a new run starts a new shape.
      const auto lo = shapes[level]->BoundsMin(), hi = shapes[level]->BoundsMax();
      const auto plo = shapes[level - 1]->BoundsMin(), phi = shapes[level - 1]->BoundsMax();
      const glm::vec3 size = hi - lo, previous = phi - plo;
      if ((level - 1) % 3 != 0) EXPECT_NEAR(size.y / size.x, previous.y / previous.x, 1e-3f) << "level " << level;
      else EXPECT_FALSE(std::abs(size.y / size.x - previous.y / previous.x) < 1e-3f &&
                        shapes[level]->TriangleCount() == shapes[level - 1]->TriangleCount())
          << "level " << level << " starts no new shape";
    }
  }
}

}  // namespace
}  // namespace forgerun::window_tests
