#pragma once
// The event of a control (a button's click, a field's change): operations bound in the template
// run first, in binding order, then the listeners added at run time, in the order they were
// added. Bindings are copied with the control; run-time listeners are not, and each lasts as
// long as the Subscription it returned (engine::Event's rules). Only the owning control invokes it.
#include "engine/events/Event.h"
#include "engine/ui/Operations.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::ui {

template <class Owner, class... Args>
class UiEvent {
 public:
  // Binds a registered operation (see Operations.h); bound operations ignore the event's values.
  void AddPersistentCall(SceneObject& target, std::string operation, OperationArgument argument = {}) {
    Operations::Check(operation, argument);
    _persistent.push_back({Ref<SceneObject>(target), std::move(operation), std::move(argument)});
  }
  const std::vector<PersistentCall>& PersistentCalls() const { return _persistent; }

  [[nodiscard]] Subscription AddListener(std::function<void(Args...)> listener) { return _listeners.Subscribe(std::move(listener)); }
  std::size_t ListenerCount() const { return _listeners.SubscriberCount(); }

  // The run-time listeners only; bindings stay.
  void RemoveAllListeners() { _listeners.Clear(); }

 private:
  friend Owner;

  void Invoke(Args... args) const {
    auto persistent = _persistent;
    for (auto& call : persistent) Operations::Invoke(call);
    _listeners.Raise(args...);
  }

  std::vector<PersistentCall> _persistent;
  Event<UiEvent, Args...> _listeners;
};

}  // namespace engine::ui
