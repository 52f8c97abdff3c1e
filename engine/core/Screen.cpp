/*
 * Reads and writes go to the running engine's own size, or the shared starting size without one.
 */
#include "engine/core/Screen.h"

#include "engine/core/Engine.h"

namespace engine {

Screen::Size& Screen::Current() {
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) return StartSize();
  return engine->System<Dimensions>();
}

void Screen::SetSize(int width, int height) { Current() = {width, height}; }

}  // namespace engine
