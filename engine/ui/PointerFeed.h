#pragma once
// The event system's input. The input module reports each device pointer event here in its
// input phase, after the input actions took it, and has the current event system handle it at
// once (input/Devices.h). What a test reports here directly, the enabled event system handles
// once per frame, in its FramePhase::Input system, in arrival order (events queued after it ran
// wait for the next frame). Positions are screen pixels, origin bottom-left; touches use their
// finger ids (0 and up), the mouse kMouseId. A Down starts a press, Move reports motion (a drag
// while pressed, hover otherwise), Up ends the press, Scroll is the mouse wheel (y > 0 away from
// the user) at a position.
#include "engine/ui/EventData.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

namespace engine::ui {

class PointerInput {
 public:
  static constexpr int kMouseId = -1;

  static void Down(int pointerId, glm::vec2 position, PointerButton button = PointerButton::Left);
  static void Move(int pointerId, glm::vec2 position);
  static void Up(int pointerId, glm::vec2 position, PointerButton button = PointerButton::Left);
  static void Scroll(glm::vec2 position, glm::vec2 delta);
  // Drops everything queued (tests between cases).
  static void Clear();

  struct Event {
    enum class Kind { Down, Move, Up, Scroll };
    Kind kind;
    int pointerId;
    glm::vec2 position;
    glm::vec2 delta;
    PointerButton button;
  };
  // The queue so far, emptied (the event system's side).
  static std::vector<Event> Take();
  static std::size_t Pending();
};

}  // namespace engine::ui
