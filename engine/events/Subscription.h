#pragma once
// A handle that unsubscribes its handler when reset or destroyed. Copies are empty, so a cloned
// component never shares its original's subscriptions.
#include <functional>
#include <memory>

namespace engine {

class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void(bool)> release) : _release(std::move(release)) {}
  Subscription(const Subscription&) {}
  Subscription& operator=(const Subscription& other) {
    if (this != &other) Release(true);
    return *this;
  }
  Subscription(Subscription&& other) noexcept : _release(std::move(other._release)) { other._release = nullptr; }
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Release(true);
      _release = std::move(other._release);
      other._release = nullptr;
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
  void Release(bool listenerGone) {
    if (_release) {
      auto r = std::move(_release);
      _release = nullptr;
      r(listenerGone);
    }
  }
  std::function<void(bool)> _release;
};

}  // namespace engine
