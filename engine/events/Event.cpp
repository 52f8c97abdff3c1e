#include "engine/events/Event.h"

namespace engine {
namespace {
std::vector<std::function<void()>>& Registry() {
  static std::vector<std::function<void()>> registry;
  return registry;
}
}  // namespace

void detail::RegisterStaticEvent(std::function<void()> clear) { Registry().push_back(std::move(clear)); }

void ResetStaticEvents() {
  for (auto& clear : Registry()) clear();
}

}  // namespace engine
