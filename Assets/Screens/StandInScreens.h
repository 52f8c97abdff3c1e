#pragma once
// Minimal templates of the screens whose own work is still to come: each carries the components
// the screen factory and the states call, and nothing else. Each lives in a file of its own, so
// that the real screen replaces it file by file.
#include <memory>

#include "engine/core/ObjectTemplate.h"

namespace Assets::Screens {

std::shared_ptr<engine::Asset> LevelCanvasStandIn();
std::shared_ptr<engine::Asset> LevelManagerCanvasStandIn();
std::shared_ptr<engine::Asset> TutorialCanvasStandIn();

}  // namespace Assets::Screens
