#pragma once
// The scenario runner's and the scripted player's touches and keys, fed the way the desktop
// window feeds them: as SDL events through the window's own translator (engine::WindowEvents),
// on a 1080 x 1920 window, the harness's screen. A touch is the touchscreen's first finger; it
// lands without moving and moves only while down, as on a phone.
#include "engine/window/WindowEvents.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace forgerun::scenario {

class WindowFeed {
 public:
  // Made after each boot: the window's translator belongs to that game's engine.
  WindowFeed();

  // Screen pixels, origin bottom-left.
  void TouchDown(glm::vec2 at);
  void TouchMove(glm::vec2 at);
  void TouchUp(glm::vec2 at);
  // A key by its control-path name ("a", "space"); std::invalid_argument for one the window
  // cannot type.
  void Key(const std::string& name, bool down);

 private:
  void Finger(uint32_t type, glm::vec2 at);
  std::unique_ptr<engine::WindowEvents> _events;
};

}  // namespace forgerun::scenario
