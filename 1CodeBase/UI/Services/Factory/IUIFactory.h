/*
 * Lets the game's states have the screens built and then reach them through getters and setters,
 * without knowing the concrete factory. CreateLevelCanvas comes before CreateUIElements, whose
 * last step adds collaborators to the level screen.
 */
#pragma once
#include "1CodeBase/Services/IService.h"
#include "engine/async/Task.h"

namespace engine {
class SceneObject;
}
namespace _1CodeBase::GameLogic::MergeTableLogic {
class MergeTable;
}
namespace _1CodeBase::GameLogic::LevelLogic {
class LevelManager;
}

namespace _1CodeBase::UI::Services::Factory {

// Builds every screen under the screen root and keeps the six that the states show and hide.
// The Create operations without a task start their build and return at once.
class IUIFactory : public _1CodeBase::Services::IService {
 public:
  // Completion does not mean that the builds started without a task are finished, as those are not
  // awaited.
  virtual engine::Task<> CreateUIElements(GameLogic::MergeTableLogic::MergeTable* mergeTable,
                                          GameLogic::LevelLogic::LevelManager* levelManager) = 0;
  virtual void CreateCurrencyCanvas() = 0;
  // Awaitable because the merge input controller and the tutorial take this screen or its parts,
  // and need it to exist.
  virtual engine::Task<> CreateMergeTableCanvas(GameLogic::MergeTableLogic::MergeTable* mergeTable,
                                                GameLogic::LevelLogic::LevelManager* levelManager) = 0;
  virtual void CreateSettingsCanvas() = 0;
  virtual engine::Task<> CreateLevelCanvas() = 0;
  virtual void CreateDailyCalendarCanvas() = 0;
  virtual void CreateTutorialCanvas() = 0;
  // Call after the merge-table screen is created, since the controller is handed that screen.
  virtual void CreateMergeInputController() = 0;

  // Null until created.
  virtual engine::SceneObject* LevelManagerCanvas() const = 0;
  // The setters replace the stored reference and neither show, hide nor destroy a screen.
  virtual void SetLevelManagerCanvas(engine::SceneObject* value) = 0;
  virtual engine::SceneObject* LevelCanvas() const = 0;
  virtual void SetLevelCanvas(engine::SceneObject* value) = 0;
  virtual engine::SceneObject* EnchantmentBooksCanvas() const = 0;
  virtual void SetEnchantmentBooksCanvas(engine::SceneObject* value) = 0;
  virtual engine::SceneObject* MergeTableCanvas() const = 0;
  virtual void SetMergeTableCanvas(engine::SceneObject* value) = 0;
  virtual engine::SceneObject* MetaLayerCanvas() const = 0;
  virtual void SetMetaLayerCanvas(engine::SceneObject* value) = 0;
  virtual engine::SceneObject* DailyCalendarCanvas() const = 0;
  virtual void SetDailyCalendarCanvas(engine::SceneObject* value) = 0;
};

}  // namespace _1CodeBase::UI::Services::Factory
