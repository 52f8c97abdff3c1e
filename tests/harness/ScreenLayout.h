#pragma once
// What a player sees of the screens, checked on the live screen tree: no two visible controls
// overlap, no visible text is covered by anything drawn above it, every control and text lies
// inside the window, and no text overflows its box. Controls are the interactable buttons that
// take touches; draw order is canvas sort order, then tree order. Whatever lies wholly under a
// full dimmer or card drawn above it (a popup's backdrop) is out of sight and not checked.
#include "engine/core/Engine.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace forgerun::testing {

// One line per fault, naming the objects by their paths ("MergeTable_Canvas/StartButton").
std::vector<std::string> LayoutFaults(engine::Engine& engine, glm::vec2 window);

}  // namespace forgerun::testing
