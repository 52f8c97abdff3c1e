/*
 * Keeps one registered object per state class and a pointer to the current one. The Enter
 * overloads differ in payload count, check the state's base at compile time and share ChangeState
 * for the switch. States must be registered before they are entered, and the machine does not own
 * them.
 */
#pragma once
// A state is entered by naming its class. Changing state awaits the current state's Exit, makes
// the target current, then awaits its Enter. No queue and no lock: main thread only.
#include "1CodeBase/Infrastructure/StateManagement/IExitableState.h"
#include "engine/async/Task.h"
#include "engine/core/TypeName.h"

#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

namespace _1CodeBase::Infrastructure::StateManagement {

// Derives from std::out_of_range, so handlers for the standard type catch it too.
class KeyNotFoundError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

class IStateMachine {
 public:
  virtual ~IStateMachine() = default;
};

class StateMachine : public IStateMachine {
 public:
  template <class TState>
  engine::Task<> Enter() {
    static_assert(std::is_base_of_v<IState, TState>);
    TState* state = co_await ChangeState<TState>();
    // The state may change the machine again from inside this call; its own Exit then runs before
    // its Enter has finished.
    co_await state->Enter();
  }

  template <class TState, class TPayload>
  engine::Task<> Enter(TPayload payload) {
    // The payload type must match the state's base exactly: Enter<LoadLevelState,
    // std::string>("Main") converts the literal to a string, whereas a deduced const char* would
    // fail here.
    static_assert(std::is_base_of_v<IPaylodedState<TPayload>, TState>);
    TState* state = co_await ChangeState<TState>();
    co_await state->Enter(std::move(payload));
  }

  template <class TState, class TPayload1, class TPayload2>
  engine::Task<> Enter(TPayload1 payload1, TPayload2 payload2) {
    static_assert(std::is_base_of_v<IPaylodedState<TPayload1, TPayload2>, TState>);
    TState* state = co_await ChangeState<TState>();
    co_await state->Enter(std::move(payload1), std::move(payload2));
  }

  template <class TState>
  void RegisterState(TState& state) {
    static_assert(std::is_base_of_v<IExitableState, TState>);
    // The key is the class named by the caller. A duplicate leaves the first entry in place and
    // throws.
    auto [it, added] = _registeredStates.try_emplace(std::type_index(typeid(TState)), &state);
    if (!added)
      throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                  engine::TypeName<TState>());
  }

  // Tests look at the machine from outside.
  IExitableState* CurrentState() const { return _currentState; }

 private:
  template <class TState>
  engine::Task<TState*> ChangeState() {
    // The very first change has no current state, so there is nothing to leave.
    if (_currentState) co_await _currentState->Exit();
    // Looked up before the assignment, so an unregistered class throws and _currentState keeps its
    // value.
    TState* state = GetState<TState>();
    _currentState = state;
    co_return state;
  }

  template <class TState>
  TState* GetState() const {
    auto it = _registeredStates.find(std::type_index(typeid(TState)));
    if (it == _registeredStates.end())
      throw KeyNotFoundError("The given key '" + engine::TypeName<TState>() + "' was not present in the dictionary.");
    // The cast is valid because RegisterState stores a TState under TState's own key.
    return static_cast<TState*>(it->second);
  }

  // Plain pointers to the registered objects, which must live as long as the machine uses them.
  std::unordered_map<std::type_index, IExitableState*> _registeredStates;
  IExitableState* _currentState = nullptr;
};

}  // namespace _1CodeBase::Infrastructure::StateManagement
