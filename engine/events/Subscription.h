#pragma once
// A handle that unsubscribes its handler when reset or destroyed. Copies are empty, so a cloned
// component never shares its original's subscriptions.
//
// Active subscriptions are indexed by address, so that an object going away can end those it
// holds in its own memory at the moment it dies (a destroyed component's handlers never run
// again, even though its memory lives to the end of the frame). Handles kept elsewhere (in a
// container, on the heap) are tied to an owner instead, which ends them when it ends.
#include <cstddef>
#include <functional>
#include <memory>

namespace engine {

class Subscription;
class SubscriptionOwner;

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

  // Ties an active subscription to owner: it ends, as if destroyed, when the owner ends, wherever
  // this handle (or the one it is moved to) is kept by then.
  void TieTo(SubscriptionOwner& owner) noexcept;

 private:
  friend void EndSubscriptionsWithin(const void*, std::size_t);
  friend class SubscriptionOwner;

  void Take(Subscription& other) noexcept;
  void Release(bool listenerGone);
  void Untie() noexcept;

  std::function<void(bool)> _release;
  // Tied subscriptions form a list per owner.
  SubscriptionOwner* _owner = nullptr;
  Subscription* _prevTied = nullptr;
  Subscription* _nextTied = nullptr;
};

// What subscriptions are tied to (a component): ending it ends them all. Copies own nothing.
class SubscriptionOwner {
 public:
  SubscriptionOwner() = default;
  SubscriptionOwner(const SubscriptionOwner&) {}
  SubscriptionOwner& operator=(const SubscriptionOwner&) { return *this; }
  ~SubscriptionOwner() { EndAll(); }

  // Ends every tied subscription as if its handle were destroyed.
  void EndAll() {
    while (_first) _first->Release(true);
  }
  bool Empty() const { return _first == nullptr; }

 private:
  friend class Subscription;
  Subscription* _first = nullptr;
};

inline void Subscription::TieTo(SubscriptionOwner& owner) noexcept {
  if (!_release || _owner == &owner) return;
  Untie();
  _owner = &owner;
  _nextTied = owner._first;
  if (_nextTied) _nextTied->_prevTied = this;
  owner._first = this;
}

inline void Subscription::Untie() noexcept {
  if (!_owner) return;
  if (_prevTied) _prevTied->_nextTied = _nextTied;
  else _owner->_first = _nextTied;
  if (_nextTied) _nextTied->_prevTied = _prevTied;
  _owner = nullptr;
  _prevTied = _nextTied = nullptr;
}

inline void Subscription::Take(Subscription& other) noexcept {
  if (!other._release) return;
  detail::UntrackSubscription(&other);
  _release = std::move(other._release);
  other._release = nullptr;
  detail::TrackSubscription(this);
  // The tie moves along: this handle takes the other's place in its owner's list.
  if (SubscriptionOwner* owner = other._owner) {
    _owner = owner;
    _prevTied = other._prevTied;
    _nextTied = other._nextTied;
    if (_prevTied) _prevTied->_nextTied = this;
    else owner->_first = this;
    if (_nextTied) _nextTied->_prevTied = this;
    other._owner = nullptr;
    other._prevTied = other._nextTied = nullptr;
  }
}

inline void Subscription::Release(bool listenerGone) {
  if (_release) {
    Untie();
    detail::UntrackSubscription(this);
    auto r = std::move(_release);
    _release = nullptr;
    r(listenerGone);
  }
}

}  // namespace engine
