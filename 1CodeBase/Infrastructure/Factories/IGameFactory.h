#pragma once
#include "1CodeBase/Services/IService.h"
#include "engine/async/Task.h"

namespace _1CodeBase::GameLogic::PlayerLogic {
class Player;
}
namespace _1CodeBase::GameLogic::LevelLogic {
class LevelManager;
}

namespace _1CodeBase::Infrastructure::Factories {

class IGameFactory : public Services::IService {
 public:
  // Null until built.
  virtual GameLogic::PlayerLogic::Player* Player() const = 0;
  virtual GameLogic::LevelLogic::LevelManager* LevelManager() const = 0;
  virtual engine::Task<> WarmUp() = 0;
  virtual void CleanUp() = 0;
};

}  // namespace _1CodeBase::Infrastructure::Factories
