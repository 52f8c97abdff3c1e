/*
 * Wraps the tree made by one builder call in a shared template.
 */
#include "engine/core/ObjectTemplate.h"

namespace engine {

std::shared_ptr<ObjectTemplate> ObjectTemplate::Build(const std::function<std::unique_ptr<SceneObject>()>& builder) {
  return std::make_shared<ObjectTemplate>(builder());
}

}  // namespace engine
