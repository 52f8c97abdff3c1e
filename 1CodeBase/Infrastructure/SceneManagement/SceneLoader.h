#pragma once
#include "1CodeBase/Infrastructure/SceneManagement/ISceneLoader.h"

namespace _1CodeBase::Infrastructure::SceneManagement {

// Loads a scene by key unless it is the active one, activates it, then calls back.
class SceneLoader : public ISceneLoader {
 public:
  engine::Task<> Load(std::string nextScene, std::function<void()> onLoaded) override;
};

}  // namespace _1CodeBase::Infrastructure::SceneManagement
