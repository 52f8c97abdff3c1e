/*
 * Puts a merge table into a small running scene and gives tests the means to build it, fill it,
 * drag on it and read it back. The fixture's constructor prepares wallet, camera and level
 * manager, Build loads and constructs the table, and BuildInput adds the controller that receives
 * the drags. Gestures are written to the input devices, with a harness frame stepped after each
 * event. Tests then read places, sword slots and logged warnings as plain numbers. Build has to
 * run before BuildInput, Place, Sword, Places, Swords and Fill, which go through the table pointer
 * it sets.
 */
#pragma once
// A merge table built from its template with fakes around it: a configuration with thresholds
// [3, 5], a level manager, a recording ads service, the main camera that frames the table and
// the drag-and-drop controller under it. Touches go through the mouse, as a player's would.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/GameLogic/MergeTableLogic/AutoMerge.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MaterialSlot.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MergeInputController.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MergeTable.h"
#include "1CodeBase/GameLogic/MergeTableLogic/TableGiftBox.h"
#include "1CodeBase/GameLogic/MergeTableLogic/TableMaterial.h"
#include "1CodeBase/GameLogic/PlayerLogic/Wallet.h"
#include "1CodeBase/Infrastructure/Factories/IGameFactory.h"
#include "1CodeBase/Services/Ads/IAdsService.h"
#include "1CodeBase/Services/Input/InputService.h"
#include "1CodeBase/Services/SaveLoad/SaveLoadService.h"
#include "1CodeBase/Services/StaticData/IStaticDataService.h"
#include "Assets/MergeTable/MergeTableLayout.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/input/Devices.h"
#include "harness/GameHarness.h"
#include "tests/game/MergeTableFakes.h"

namespace merge_test {

using namespace _1CodeBase;
using namespace _1CodeBase::GameLogic::MergeTableLogic;
using GameLogic::LevelLogic::LevelManager;
using GameLogic::PlayerLogic::Wallet;

// Steps the harness until the asynchronous load completes, with a limit of 20 so that a load that
// never ends fails the test instead of hanging it. EXPECT is used because gtest's ASSERT macros
// need a function returning void.
inline std::shared_ptr<engine::ObjectTemplate> LoadTemplate(forgerun::testing::GameHarness& game, const std::string& key) {
  auto task = engine::AssetCatalogue::Instance().LoadAsync<engine::ObjectTemplate>(key);
  game.StepUntil([&] { return task.IsCompleted(); }, 20);
  EXPECT_TRUE(task.IsCompleted() && task.Result()) << key;
  auto* found = task.Result();
  // The catalogue keeps what it loaded; a non-owning handle is enough here.
  return std::shared_ptr<engine::ObjectTemplate>(found, [](engine::ObjectTemplate*) {});
}

class TableFixture : public ::testing::Test {
 public:
  TableFixture() {
    statics.config.NextLevelThreshold = {3, 5};
    wallet = std::make_unique<Wallet>(saves);
    factory.wallet = wallet.get();
    auto& cameraObject = engine::SceneObject::Create("MainCamera");
    cameraObject.SetTag(engine::Camera::kMainCameraTag);
    cameraObject.GetTransform().SetPosition(Assets::MergeTableLayout::CameraPosition);
    // LookAt aims from the current position, so the camera has to be moved before it is turned.
    cameraObject.GetTransform().LookAt(Assets::MergeTableLayout::CameraTarget);
    camera = &cameraObject.AddComponent<engine::Camera>();
    camera->SetFieldOfView(Assets::MergeTableLayout::CameraFieldOfView);
    levelManager = &engine::SceneObject::Create("LevelManager").AddComponent<LevelManager>();
    factory.levelManager = levelManager;
    // The devices are reached through static calls, so a button left pressed by an earlier test in
    // the same process would otherwise carry over.
    engine::input::Devices::Reset();
  }

  // The table as the world factory builds it; Initialize is the caller's.
  MergeTable& Build() {
    auto tableTemplate = LoadTemplate(game, "MergeTable");
    table = engine::Instantiate(*tableTemplate).GetComponent<MergeTable>();
    table->Construct(*wallet, saves, statics, factory);
    factory.table = table;
    return *table;
  }
  MergeTable& BuildAndInitialize() {
    Build();
    table->Initialize();
    return *table;
  }
  // Hands the controller the current table pointer, which is still null if Build has not run. The
  // controller is parented to the camera's transform.
  MergeInputController& BuildInput() {
    auto inputTemplate = LoadTemplate(game, "MergeInputController");
    engine::InstantiateOptions options;
    options.parent = &camera->GetTransform();
    input = engine::Instantiate(*inputTemplate, options).GetComponent<MergeInputController>();
    input->Construct(table, nullptr, inputService);
    return *input;
  }

  // Takes the 1-based place number, so Place(1) is element 0 of the slot list. There is no bounds
  // check.
  MaterialSlot& Place(int index) { return *table->_materialSlots[static_cast<std::size_t>(index - 1)]; }
  // Unlike Place, this counts from 0.
  MaterialSlot& Sword(int index) { return *table->SwordSlots[static_cast<std::size_t>(index)]; }
  // Null both for an empty slot and for one holding something other than a material.
  TableMaterial* MaterialIn(MaterialSlot& slot) { return dynamic_cast<TableMaterial*>(slot.SlotItem()); }
  // The nine places by Index: 0 empty, a material's level, -1 a gift box.
  std::vector<int> Places() {
    std::vector<int> out;
    for (int i = 1; i <= 9; ++i) {
      ISlotItem* item = Place(i).SlotItem();
      auto* m = dynamic_cast<TableMaterial*>(item);
      // For example, a level 2 material in place 1 and a gift box in place 2 give {2, -1, 0, 0, 0,
      // 0, 0, 0, 0}.
      out.push_back(m ? m->Level : item ? -1 : 0);
    }
    return out;
  }
  std::vector<int> Swords() {
    std::vector<int> out;
    for (int i = 0; i < 3; ++i) out.push_back(table->SwordSlotLevel(static_cast<std::size_t>(i)));
    return out;
  }
  // Element i goes to place i + 1, and zero or negative entries are skipped: {2, 0, 1} puts level
  // 2 in place 1 and level 1 in place 3. The -1 that Places reports therefore does not recreate a
  // gift box.
  void Fill(const std::vector<int>& levels) {
    for (std::size_t i = 0; i < levels.size(); ++i)
      if (levels[i] > 0) table->AddMaterial(static_cast<int>(i) + 1, levels[i], true);
  }

  // Projects a point raised by lift along world y above the object's origin, and drops the depth.
  glm::vec2 ScreenOf(const engine::SceneObject& o, float lift = 0.5f) {
    const glm::vec3 s = camera->WorldToScreen(o.GetTransform().Position() + glm::vec3(0.0f, lift, 0.0f));
    return {s.x, s.y};
  }
  // Press over `from`, move to `to` in a few frames, release.
  void Drag(glm::vec2 from, glm::vec2 to, int frames = 6) {
    using engine::input::Devices;
    using engine::input::PointerDevice;
    // The pointer rests over the start for one frame before the button goes down, so hovering and
    // pressing are seen in separate frames.
    Devices::Move(PointerDevice::Mouse, from);
    game.Step();
    Devices::Press(PointerDevice::Mouse, from);
    game.Step();
    for (int i = 1; i <= frames; ++i) {
      // Starts at i = 1 because the press already happened at the start point. With 6 frames the
      // pointer moves by sixths and lands exactly on the target in the last one, before the
      // release.
      Devices::Move(PointerDevice::Mouse, glm::mix(from, to, static_cast<float>(i) / static_cast<float>(frames)));
      game.Step();
    }
    Devices::Release(PointerDevice::Mouse, to);
    game.Step();
  }
  // The first half of a drag, left held so that a test can inspect the table or move on before
  // calling Release.
  void Press(glm::vec2 at) {
    using engine::input::Devices;
    Devices::Move(engine::input::PointerDevice::Mouse, at);
    game.Step();
    Devices::Press(engine::input::PointerDevice::Mouse, at);
    game.Step();
  }
  void Release(glm::vec2 at) {
    engine::input::Devices::Release(engine::input::PointerDevice::Mouse, at);
    game.Step();
  }
  int Warnings(const std::string& fragment) {
    int n = 0;
    // Each matching entry adds one, however often the fragment occurs in it.
    for (const auto& t : game.LogSink().Texts(engine::LogLevel::Warning)) n += t.find(fragment) != std::string::npos;
    return n;
  }

  // Members are destroyed in reverse order, so the harness goes last and the wallet goes before
  // the save service it was built with.
  forgerun::testing::GameHarness game;
  Services::SaveLoad::SaveLoadService saves;
  FakeStaticData statics;
  FakeGameFactory factory;
  RecordingAds ads;
  Services::Input::InputService inputService;
  std::unique_ptr<Wallet> wallet;
  engine::Camera* camera = nullptr;
  LevelManager* levelManager = nullptr;
  MergeTable* table = nullptr;
  MergeInputController* input = nullptr;
};

}  // namespace merge_test
