/*
 * Lets states and services build the game objects and reach them without knowing the concrete
 * factory. The forward declarations keep the game logic headers out of its users.
 */
#pragma once
#include "1CodeBase/Services/IService.h"
#include "engine/async/Task.h"

namespace _1CodeBase::GameLogic::PlayerLogic {
class Wallet;
}
namespace _1CodeBase::GameLogic::MergeTableLogic {
class MergeTable;
}
namespace _1CodeBase::GameLogic::MetaLayerLogic {
class MetaLayer;
}
namespace _1CodeBase::GameLogic::LevelLogic {
class LevelManager;
}
namespace _1CodeBase::GameLogic::PlayerLogic {
class Player;
class Wallet;
}
namespace _1CodeBase::GameLogic::MetaLayerLogic {
class MetaLayer;
}

namespace _1CodeBase::Infrastructure::Factories {

// The long-lived game objects; each getter is null until its object is built.
class IGameFactory : public Services::IService {
 public:
  virtual GameLogic::PlayerLogic::Player* Player() const = 0;
  virtual GameLogic::MergeTableLogic::MergeTable* MergeTable() const = 0;
  virtual GameLogic::MetaLayerLogic::MetaLayer* MetaLayer() const = 0;
  virtual GameLogic::LevelLogic::LevelManager* LevelManager() const = 0;
  virtual GameLogic::PlayerLogic::Wallet* Wallet() const = 0;
  // Need not be awaited: LoadLevelState starts it and goes on, and the creation steps load what
  // they need themselves.
  virtual engine::Task<> WarmUp() = 0;
  virtual engine::Task<> InitializeGame() = 0;
  // Separate from InitializeGame and called after it, since the level manager is constructed with
  // the merge table.
  virtual engine::Task<> CreateLevelManager() = 0;
  virtual void CleanUp() = 0;
};

}  // namespace _1CodeBase::Infrastructure::Factories
