#pragma once
// The receivers registered on one map of an input wrapper, each subscribed with one handler per
// action to that action's started, performed and canceled callbacks.
#include "engine/events/Subscription.h"
#include "engine/input/InputAction.h"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace _1CodeBase::Services::Input {

template <class TReceiver>
class ActionCallbacks {
 public:
  using Handler = void (TReceiver::*)(const engine::input::CallbackContext&);

  // Nothing for a null or already registered instance.
  void Add(TReceiver* instance, std::initializer_list<std::pair<engine::input::InputAction*, Handler>> handlers) {
    if (!instance || Contains(instance)) return;
    Entry entry{instance, {}};
    for (const auto& [action, method] : handlers) {
      auto call = [instance, handler = method](const engine::input::CallbackContext& c) { (instance->*handler)(c); };
      entry.subscriptions.push_back(action->Started().Subscribe(call));
      entry.subscriptions.push_back(action->Performed().Subscribe(call));
      entry.subscriptions.push_back(action->Canceled().Subscribe(call));
    }
    _entries.push_back(std::move(entry));
  }
  // An explicit removal: a callback already being raised still reaches the instance.
  void Remove(TReceiver* instance) {
    std::erase_if(_entries, [&](Entry& e) {
      if (e.instance != instance) return false;
      for (auto& s : e.subscriptions) s.Reset();
      return true;
    });
  }
  void Clear() {
    for (auto& e : _entries)
      for (auto& s : e.subscriptions) s.Reset();
    _entries.clear();
  }
  bool Contains(const TReceiver* instance) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.instance == instance; });
  }
  std::size_t Count() const { return _entries.size(); }

 private:
  struct Entry {
    TReceiver* instance;
    std::vector<engine::Subscription> subscriptions;
  };
  std::vector<Entry> _entries;
};

}  // namespace _1CodeBase::Services::Input
