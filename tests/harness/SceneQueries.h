#pragma once
// Finding the game's objects as a player sees them: by name, tag or component type, and where
// they are on screen. Shared by the scenario runner, the scripted player and the window tests.
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

#include <glm/glm.hpp>

#include <functional>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace forgerun::testing {

// Every object of the loaded scenes and of the persistent one, parents before children.
void ForEachObject(engine::Engine& engine, const std::function<void(engine::SceneObject&)>& visit);

// A type's name as the code writes it, without its namespaces ("MergeTableState").
std::string TypeName(const std::type_info& type);

// The object's name, its tag (when byTag) or the type name of one of its components.
bool Matches(engine::SceneObject& o, const std::string& name, bool byTag);

// A world object through the main camera: its collider's centre, else its position; nothing when
// it is behind the camera or outside its picture.
std::optional<glm::vec2> WorldScreenPoint(engine::SceneObject& o);

// A screen element at its rectangle's centre (nothing while another screen covers that point),
// anything else as a world object.
std::optional<glm::vec2> ScreenPoint(engine::SceneObject& o);

struct ObjectOnScreen {
  engine::SceneObject* object;
  glm::vec2 at;
};

// The active matches that have a place on screen, the top row first, each row left to right.
std::vector<ObjectOnScreen> FindOnScreen(engine::Engine& engine, const std::string& name, bool byTag);

// The class name of the state machine's current state, empty before the game is set up.
std::string CurrentStateName();

}  // namespace forgerun::testing
