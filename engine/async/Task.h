#pragma once
// Frame-loop tasks: C++20 coroutines that start eagerly and run synchronously to their first
// real suspension. Completion resumes the awaiter at once; exceptions travel to the awaiter.
// A task nobody awaits keeps running; destroying the Task detaches it, and a failure nobody
// observed goes to the unobserved-failure handler.
//
// Ownership is explicit: a coroutine whose parameters include engine::Owned is owned by its
// first parameter, a component (for a member coroutine, the object itself), and its engine waits
// end with TaskCanceled once that component is destroyed. Every other coroutine, member or free,
// has no owner, whatever its parameters:
//   engine::Task<> Blink(engine::Owned = {});   // a member: owned by this
//   engine::Task<> Fade(Panel& panel);          // free: runs on after the panel dies
#include "engine/core/Object.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

// clang 14 cannot place the function sanitizer's prologue on a coroutine template (its split
// parts land in other sections); templates of coroutines opt out of that one check.
#if defined(__clang__)
#define ENGINE_COROUTINE_TEMPLATE __attribute__((no_sanitize("function")))
#else
#define ENGINE_COROUTINE_TEMPLATE
#endif

namespace engine {

class Component;

// The opt-in marker of an owned coroutine (see above).
struct Owned {};

class TaskCanceled : public std::runtime_error {
 public:
  TaskCanceled() : std::runtime_error("the task's owner was destroyed") {}
};

// Receives failures of tasks that nobody awaited; the default logs them. Cancellations are not
// failures and never reach it.
void SetUnobservedFailureHandler(std::function<void(std::exception_ptr)> handler);
void ReportUnobservedFailure(std::exception_ptr error);

namespace detail {

struct PromiseBase {
  std::coroutine_handle<> continuation;
  std::exception_ptr error;
  std::shared_ptr<LifeToken> owner;
  bool detached = false;
  bool observed = false;

  PromiseBase() = default;
  // A member coroutine's first parameter is the object itself.
  template <class First, class... Rest>
  explicit PromiseBase(First& first, Rest&...) {
    if constexpr ((std::is_same_v<std::remove_cvref_t<Rest>, Owned> || ...)) {
      static_assert(std::is_base_of_v<Component, std::remove_cvref_t<First>>,
                    "an owned coroutine is a member of a component or takes its owner first");
      owner = first.Token();
    }
  }

  std::suspend_never initial_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { error = std::current_exception(); }

  template <class P>
  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
      auto& p = h.promise();
      if (p.continuation) return p.continuation;
      if (p.detached) {
        auto error = p.error;
        h.destroy();
        if (error) ReportUnobservedFailure(error);
      }
      return std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };
};

// The owner token of whichever coroutine is awaiting, if it has one.
template <class P>
std::shared_ptr<LifeToken> OwnerOf(std::coroutine_handle<P> h) {
  if constexpr (std::is_base_of_v<PromiseBase, P>) return h.promise().owner;
  else return nullptr;
}

}  // namespace detail

namespace detail {
template <class T, class Handle>
struct TaskAwaiter {
  Handle h;
  std::shared_ptr<LifeToken> awaitingOwner;
  bool await_ready() noexcept { return !h || h.done(); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> awaiting) noexcept {
    awaitingOwner = OwnerOf(awaiting);
    h.promise().continuation = awaiting;
  }
  T await_resume() {
    if (!h) throw std::logic_error("awaiting an empty task");
    if (awaitingOwner && !awaitingOwner->alive) throw TaskCanceled();
    auto& p = h.promise();
    p.observed = true;
    if (p.error) std::rethrow_exception(p.error);
    if constexpr (!std::is_void_v<T>) return std::move(*p.value);
  }
};

template <class T>
struct ResultSlot {
  std::optional<T> value;
  template <class U>
  void return_value(U&& v) {
    value.emplace(std::forward<U>(v));
  }
};
template <>
struct ResultSlot<void> {
  void return_void() {}
};
}  // namespace detail

template <class T = void>
class [[nodiscard]] Task {
 public:
  struct promise_type : detail::PromiseBase, detail::ResultSlot<T> {
    using detail::PromiseBase::PromiseBase;
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    detail::PromiseBase::FinalAwaiter<promise_type> final_suspend() noexcept { return {}; }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  Task(Task&& o) noexcept : _h(std::exchange(o._h, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      Release();
      _h = std::exchange(o._h, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Release(); }

  bool Valid() const { return static_cast<bool>(_h); }
  bool IsCompleted() const { return _h && _h.done(); }
  bool IsFaulted() const { return IsCompleted() && _h.promise().error; }
  std::exception_ptr Error() const { return _h ? _h.promise().error : nullptr; }
  // The result of a finished task; rethrows its failure.
  std::add_lvalue_reference_t<T> Result() {
    if (!IsCompleted()) throw std::logic_error("the task has not finished");
    _h.promise().observed = true;
    if (_h.promise().error) std::rethrow_exception(_h.promise().error);
    if constexpr (!std::is_void_v<T>) return *_h.promise().value;
  }
  // Says that nobody will await this task; it runs on to its end.
  void Forget() { Release(); }

  auto operator co_await() noexcept { return detail::TaskAwaiter<T, Handle>{_h, nullptr}; }

 private:
  explicit Task(Handle h) : _h(h) {}
  void Release() {
    if (!_h) return;
    auto& p = _h.promise();
    if (_h.done()) {
      auto error = (!p.observed) ? p.error : nullptr;
      _h.destroy();
      if (error) ReportUnobservedFailure(error);
    } else {
      p.detached = true;
    }
    _h = {};
  }
  Handle _h;
};

// A task that has already finished.
Task<void> Completed();
template <class T>
ENGINE_COROUTINE_TEMPLATE Task<T> FromResult(T value) {
  co_return value;
}

// Waits for every task, then rethrows the first failure, if any.
Task<void> AllOf(std::vector<Task<void>> tasks);
template <class T>
ENGINE_COROUTINE_TEMPLATE Task<std::vector<T>> AllOf(std::vector<Task<T>> tasks) {
  std::exception_ptr first;
  std::vector<T> results;
  results.reserve(tasks.size());
  for (auto& t : tasks) {
    try {
      results.push_back(co_await t);
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
  co_return results;
}

}  // namespace engine
