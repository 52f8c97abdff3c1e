/*
 * Queues callables from any thread under one mutex and runs them in batches from Drain, which
 * Install adds to the engine's input phase. The queue and mutex are function-local statics, so
 * they exist even for a Post during static initialisation.
 */
#include "engine/platform/MainThreadDispatcher.h"

#include "engine/log/Log.h"

#include <deque>
#include <exception>
#include <mutex>
#include <utility>

namespace engine::platform {
namespace {

std::mutex& QueueMutex() {
  static std::mutex m;
  return m;
}
std::deque<std::function<void()>>& Queue() {
  static std::deque<std::function<void()>> q;
  return q;
}

}  // namespace

void MainThreadDispatcher::Post(std::function<void()> work) {
  if (!work) return;
  std::lock_guard lock(QueueMutex());
  Queue().push_back(std::move(work));
}

void MainThreadDispatcher::Drain() {
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(QueueMutex());
    // Swapping the whole queue out frees the lock while work runs, so an item can call Post
    // without deadlocking.
    batch.swap(Queue());
  }
  for (auto& work : batch) {
    // One failing answer must not drop the others.
    try {
      work();
    } catch (const std::exception& e) {
      Log::Error("main-thread work failed: {}", e.what());
    }
  }
}

std::size_t MainThreadDispatcher::Pending() {
  std::lock_guard lock(QueueMutex());
  return Queue().size();
}

void MainThreadDispatcher::Clear() {
  // Declared before the lock, so the dropped callables are destroyed after its release and their
  // destructors may post.
  std::deque<std::function<void()>> dropped;
  std::lock_guard lock(QueueMutex());
  dropped.swap(Queue());
}

SystemHandle MainThreadDispatcher::Install(Engine& engine) { return engine.AddSystem(FramePhase::Input, &Drain); }

}  // namespace engine::platform
