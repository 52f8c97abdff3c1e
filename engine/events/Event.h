#pragma once
// Synchronous events: handlers run in subscription order over a snapshot taken at each raise.
// A handler added during a raise is not called in it; one removed during it still is, unless its
// listener is gone (its Subscription destroyed), in which case it is skipped.
//
// Only the owner raises: Raise is private to Owner; everyone else subscribes.
//   class Wallet { public: inline static StaticEvent<Wallet, int> OnChanged; };
#include "engine/events/Subscription.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class Owner, class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : _state(std::make_shared<State>()) {}
  Event(const Event&) : Event() {}  // a copied owner starts with no listeners
  Event& operator=(const Event&) { return *this; }
  virtual ~Event() { Clear(); }

  [[nodiscard]] Subscription Subscribe(Handler handler) {
    auto entry = std::make_shared<Entry>(Entry{std::move(handler), false});
    _state->entries.push_back(entry);
    std::weak_ptr<State> weakState = _state;
    std::weak_ptr<Entry> weakEntry = entry;
    return Subscription([weakState, weakEntry](bool listenerGone) {
      auto e = weakEntry.lock();
      if (!e) return;
      if (listenerGone) e->dead = true;
      if (auto s = weakState.lock()) s->Remove(e.get());
    });
  }

  bool HasSubscribers() const { return !_state->entries.empty(); }
  std::size_t SubscriberCount() const { return _state->entries.size(); }

 protected:
  // Drops every handler (tests reset static events between cases).
  void Clear() {
    for (auto& e : _state->entries) e->dead = true;
    _state->entries.clear();
  }

 private:
  friend Owner;

  void Raise(Args... args) const {
    if (_state->entries.empty()) return;
    auto snapshot = _state->entries;
    for (auto& e : snapshot)
      if (!e->dead) e->handler(args...);
  }

  struct Entry {
    Handler handler;
    bool dead;
  };
  struct State {
    std::vector<std::shared_ptr<Entry>> entries;
    void Remove(Entry* e) {
      for (auto it = entries.begin(); it != entries.end(); ++it)
        if (it->get() == e) {
          entries.erase(it);
          return;
        }
    }
  };
  std::shared_ptr<State> _state;
};

namespace detail {
uint64_t RegisterStaticEvent(std::function<void()> clear);
void UnregisterStaticEvent(uint64_t id);
}  // namespace detail
// Clears every StaticEvent; the test harness calls it between cases.
void ResetStaticEvents();

// An event declared as a static member of a game class; registered so tests can reset it.
template <class Owner, class... Args>
class StaticEvent : public Event<Owner, Args...> {
 public:
  StaticEvent() : _id(detail::RegisterStaticEvent([this] { this->Clear(); })) {}
  StaticEvent(const StaticEvent& other) : Event<Owner, Args...>(other), _id(detail::RegisterStaticEvent([this] { this->Clear(); })) {}
  StaticEvent& operator=(const StaticEvent&) { return *this; }
  // One that goes away (a function-local or a test's own) leaves the registry.
  ~StaticEvent() override { detail::UnregisterStaticEvent(_id); }

 private:
  uint64_t _id;
};

}  // namespace engine
