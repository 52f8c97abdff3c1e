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

namespace _1CodeBase::Infrastructure::Factories {

class IGameFactory : public Services::IService {
 public:
  virtual engine::Task<> WarmUp() = 0;
  virtual void CleanUp() = 0;

  // The long-lived game objects; each is null until built.
  virtual GameLogic::PlayerLogic::Wallet* Wallet() const = 0;
  virtual GameLogic::MergeTableLogic::MergeTable* MergeTable() const = 0;
  virtual GameLogic::MetaLayerLogic::MetaLayer* MetaLayer() const = 0;
  virtual GameLogic::LevelLogic::LevelManager* LevelManager() const = 0;
};

}  // namespace _1CodeBase::Infrastructure::Factories
