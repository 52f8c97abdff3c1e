/*
 * Defines what the state machine can enter and leave. The common base has only Exit, so the
 * machine can store and leave any state without knowing what its Enter takes.
 */
#pragma once
#include "engine/async/Task.h"

namespace _1CodeBase::Infrastructure::StateManagement {

class IExitableState {
 public:
  virtual ~IExitableState() = default;
  virtual engine::Task<> Exit() = 0;
};

class IState : public IExitableState {
 public:
  virtual engine::Task<> Enter() = 0;
};

// Only one and two payloads have a definition below; any other number fails to compile as a base.
template <class... TPayload>
class IPaylodedState;

template <class TPayload>
class IPaylodedState<TPayload> : public IExitableState {
 public:
  virtual engine::Task<> Enter(TPayload payload) = 0;
};

template <class TPayload1, class TPayload2>
class IPaylodedState<TPayload1, TPayload2> : public IExitableState {
 public:
  virtual engine::Task<> Enter(TPayload1 payload1, TPayload2 payload2) = 0;
};

}  // namespace _1CodeBase::Infrastructure::StateManagement
