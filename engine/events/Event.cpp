#include "engine/events/Event.h"

#include <map>

namespace engine {
namespace {
struct Registry {
  uint64_t nextId = 1;
  std::map<uint64_t, std::function<void()>> clears;
};
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}
}  // namespace

uint64_t detail::RegisterStaticEvent(std::function<void()> clear) {
  auto& r = TheRegistry();
  uint64_t id = r.nextId++;
  r.clears.emplace(id, std::move(clear));
  return id;
}

void detail::UnregisterStaticEvent(uint64_t id) { TheRegistry().clears.erase(id); }

void ResetStaticEvents() {
  for (auto& [id, clear] : TheRegistry().clears) clear();
}

}  // namespace engine
