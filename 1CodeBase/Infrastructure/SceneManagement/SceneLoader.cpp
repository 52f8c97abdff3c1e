#include "1CodeBase/Infrastructure/SceneManagement/SceneLoader.h"

#include "engine/assets/SceneLoading.h"
#include "engine/core/Engine.h"

namespace _1CodeBase::Infrastructure::SceneManagement {

engine::Task<> SceneLoader::Load(std::string nextScene, std::function<void()> onLoaded) {
  if (engine::ActiveSceneName() == nextScene) {
    if (onLoaded) onLoaded();
    co_return;
  }
  // Single mode, activated below; with one load at a time a priority would change nothing.
  auto loaded = co_await engine::SceneLoading::LoadSceneAsync(nextScene);
  co_await loaded->ActivateAsync();
  if (onLoaded) onLoaded();
}

}  // namespace _1CodeBase::Infrastructure::SceneManagement
