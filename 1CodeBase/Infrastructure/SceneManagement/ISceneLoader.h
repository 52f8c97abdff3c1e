/*
 * Declares an awaitable scene load with a completion callback, which LoadLevelState uses to start
 * building the world.
 */
#pragma once
#include "1CodeBase/Services/IService.h"
#include "engine/async/Task.h"

#include <functional>
#include <string>

namespace _1CodeBase::Infrastructure::SceneManagement {

class ISceneLoader {
 public:
  virtual ~ISceneLoader() = default;
  virtual engine::Task<> Load(std::string nextScene, std::function<void()> onLoaded) = 0;
};

}  // namespace _1CodeBase::Infrastructure::SceneManagement
