#include "engine/core/Screen.h"

#include "engine/core/Engine.h"

namespace engine {

Screen::Size& Screen::Current() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->System<Dimensions>() : StartSize();
}

void Screen::SetSize(int width, int height) { Current() = {width, height}; }

}  // namespace engine
