#pragma once
// A handle that unsubscribes its handler when reset or destroyed. Copies are empty, so a cloned
// component never shares its original's subscriptions.
//
// Active subscriptions are indexed by address, so that an object going away can end those it
// holds in its own memory at the moment it dies (a destroyed component's handlers never run
// again, even though its memory lives to the end of the frame).
#include <cstddef>
#include <functional>
#include <memory>

namespace engine {

class Subscription;

namespace detail {
void TrackSubscription(Subscription* s);
void UntrackSubscription(Subscription* s);
}  // namespace detail

// Ends, as if destroyed, every subscription that lives in [begin, begin + size).
void EndSubscriptionsWithin(const void* begin, std::size_t size);

class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void(bool)> release) : _release(std::move(release)) {
    if (_release) detail::TrackSubscription(this);
  }
  Subscription(const Subscription&) {}
  Subscription& operator=(const Subscription& other) {
    if (this != &other) Release(true);
    return *this;
  }
  Subscription(Subscription&& other) noexcept { Take(other); }
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Release(true);
      Take(other);
    }
    return *this;
  }
  // Destruction means the listener is going away: its handler is not called again, not even
  // by a raise already in progress.
  ~Subscription() { Release(true); }

  // An explicit unsubscribe: a raise already in progress still calls the handler.
  void Reset() { Release(false); }
  bool Active() const { return static_cast<bool>(_release); }

 private:
  friend void EndSubscriptionsWithin(const void*, std::size_t);

  void Take(Subscription& other) noexcept {
    if (!other._release) return;
    detail::UntrackSubscription(&other);
    _release = std::move(other._release);
    other._release = nullptr;
    detail::TrackSubscription(this);
  }
  void Release(bool listenerGone) {
    if (_release) {
      detail::UntrackSubscription(this);
      auto r = std::move(_release);
      _release = nullptr;
      r(listenerGone);
    }
  }
  std::function<void(bool)> _release;
};

}  // namespace engine
