/*
 * Keeps two process-wide tables: active subscriptions by address, and the clear callbacks of
 * static events by id. Handles enter and leave the first as they activate, move or end, which lets
 * a range of memory be searched for the handles inside it.
 */
#include "engine/events/Event.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

namespace engine {
namespace {
struct Registry {
  uint64_t nextId = 1;
  std::map<uint64_t, std::function<void()>> clears;
};
Registry& TheRegistry() {
  // Built on first call, so static events constructed during start-up can register in whatever
  // order they come.
  static Registry registry;
  return registry;
}
struct SubscriptionIndex {
  std::mutex mutex;
  std::map<std::uintptr_t, Subscription*> active;  // by address
};
// Never destroyed: subscriptions in static storage may end after every other static.
SubscriptionIndex& Index() {
  static auto* index = new SubscriptionIndex;
  return *index;
}
}  // namespace

void detail::TrackSubscription(Subscription* s) {
  auto& index = Index();
  std::lock_guard lock(index.mutex);
  index.active.emplace(reinterpret_cast<std::uintptr_t>(s), s);
}

void detail::UntrackSubscription(Subscription* s) {
  auto& index = Index();
  std::lock_guard lock(index.mutex);
  index.active.erase(reinterpret_cast<std::uintptr_t>(s));
}

void EndSubscriptionsWithin(const void* begin, std::size_t size) {
  const auto first = reinterpret_cast<std::uintptr_t>(begin);
  std::vector<Subscription*> inside;
  {
    auto& index = Index();
    std::lock_guard lock(index.mutex);
    // Keys are ordered, so this is a range scan: first 1000 and size 64 take addresses 1000 to
    // 1063.
    for (auto it = index.active.lower_bound(first); it != index.active.end() && it->first < first + size; ++it)
      inside.push_back(it->second);
  }
  // Runs after the lock is dropped, because Release calls UntrackSubscription, which locks the
  // same non-recursive mutex.
  for (Subscription* s : inside) s->Release(true);
}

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
