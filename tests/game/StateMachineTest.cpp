/*
 * Checks the order in which the state machine exits, looks up and enters states, using small
 * states that write to one shared log. States are registered by class and then entered by type,
 * and the log is compared as a whole, so an extra, missing or misplaced call fails the test.
 * Errors come back inside the returned task and surface when its result is read.
 */
#include "1CodeBase/Infrastructure/StateManagement/GameStateMachine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace _1CodeBase::Infrastructure::StateManagement;

// Shared by all state classes so that calls on different objects land in one sequence; each test
// starts with it emptied.
std::vector<std::string> g_log;

// The machine tells states apart by their class, so each number makes a separate type. Plain<2>
// logs "Enter2" and "Exit2".
template <int N>
class Plain : public IState {
 public:
  std::function<engine::Task<>()> onEnter;
  engine::Task<> Enter() override {
    g_log.push_back("Enter" + std::to_string(N));
    // Runs after the log line, so whatever the hook starts is logged behind this state's own
    // entry.
    if (onEnter) co_await onEnter();
  }
  engine::Task<> Exit() override {
    g_log.push_back("Exit" + std::to_string(N));
    co_return;
  }
};
using A = Plain<1>;
using B = Plain<2>;
using C = Plain<3>;

class TwoPayloads : public IPaylodedState<bool, int> {
 public:
  engine::Task<> Enter(bool first, int second) override {
    g_log.push_back("Enter(" + std::to_string(first) + "," + std::to_string(second) + ")");
    co_return;
  }
  engine::Task<> Exit() override { co_return; }
};

class OnePayload : public IPaylodedState<std::string> {
 public:
  engine::Task<> Enter(std::string scene) override {
    g_log.push_back("Enter(" + scene + ")");
    co_return;
  }
  engine::Task<> Exit() override { co_return; }
};

class FailingExit : public IState {
 public:
  engine::Task<> Enter() override { co_return; }
  engine::Task<> Exit() override {
    throw std::runtime_error("exit failed");
    // Never reached, but it makes the function a coroutine, so the exception is kept in the
    // returned task instead of leaving the call itself.
    co_return;
  }
};

class StateMachineTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
  GameStateMachine machine;
  A a;
  B b;
  C c;
};

TEST_F(StateMachineTest, FirstTransitionExitsNothingAndLaterOnesExitTheCurrentState) {
  machine.RegisterState(a);
  machine.RegisterState(b);
  machine.Enter<A>().Result();
  machine.Enter<B>().Result();
  EXPECT_EQ(g_log, (std::vector<std::string>{"Enter1", "Exit1", "Enter2"}));
  // The machine hands back the address of the registered object, not a copy, so a state must stay
  // alive for as long as the machine may call it.
  EXPECT_EQ(machine.CurrentState(), &b);
}

TEST_F(StateMachineTest, SecondRegistrationOfAClassFailsAndKeepsTheFirst) {
  A other;
  machine.RegisterState(a);
  EXPECT_THROW(machine.RegisterState(other), std::invalid_argument);
  machine.Enter<A>().Result();
  EXPECT_EQ(machine.CurrentState(), &a);
}

TEST_F(StateMachineTest, UnregisteredTargetFailsAfterTheCurrentStateExited) {
  machine.RegisterState(a);
  machine.Enter<A>().Result();
  // The current state exits before the target is looked up. The failed lookup therefore leaves the
  // first state current although its exit has already run.
  auto t = machine.Enter<B>();
  ASSERT_TRUE(t.IsFaulted());
  EXPECT_THROW(t.Result(), KeyNotFoundError);
  EXPECT_EQ(g_log, (std::vector<std::string>{"Enter1", "Exit1"}));
  EXPECT_EQ(machine.CurrentState(), &a);
}

TEST_F(StateMachineTest, FailingExitFailsTheTransitionAndEntersNothing) {
  FailingExit failing;
  machine.RegisterState(failing);
  machine.RegisterState(a);
  machine.Enter<FailingExit>().Result();
  auto t = machine.Enter<A>();
  EXPECT_THROW(t.Result(), std::runtime_error);
  EXPECT_EQ(machine.CurrentState(), &failing);
  // The failing state logs nothing itself, so an empty log proves that the target was not entered.
  EXPECT_TRUE(g_log.empty());
}

TEST_F(StateMachineTest, EnteringTheCurrentClassAgainExitsAndEntersTheSameObject) {
  machine.RegisterState(a);
  machine.Enter<A>().Result();
  machine.Enter<A>().Result();
  EXPECT_EQ(g_log, (std::vector<std::string>{"Enter1", "Exit1", "Enter1"}));
  EXPECT_EQ(machine.CurrentState(), &a);
}

TEST_F(StateMachineTest, TransitionStartedInsideEnterHasFinishedWhenTheOuterOneCompletes) {
  machine.RegisterState(a);
  machine.RegisterState(b);
  machine.RegisterState(c);
  a.onEnter = [this]() -> engine::Task<> {
    // The outer transition has already made the first state current when its entry runs, so this
    // inner one exits it ("Exit1") and enters the second before "after-start" is logged. The outer
    // transition must not set the current state back afterwards.
    machine.Enter<B>().Forget();
    g_log.push_back("after-start");
    co_return;
  };
  machine.Enter<C>().Result();
  auto outer = machine.Enter<A>();
  ASSERT_TRUE(outer.IsCompleted());
  outer.Result();
  EXPECT_EQ(g_log, (std::vector<std::string>{"Enter3", "Exit3", "Enter1", "Exit1", "Enter2", "after-start"}));
  EXPECT_EQ(machine.CurrentState(), &b);
}

TEST_F(StateMachineTest, PayloadsReachTheStateUnchangedAndInOrder) {
  TwoPayloads two;
  OnePayload one;
  machine.RegisterState(two);
  machine.RegisterState(one);
  // The payload types are named along with the state, and bools print as digits: true and 7 become
  // "Enter(1,7)".
  machine.Enter<TwoPayloads, bool, int>(true, 7).Result();
  machine.Enter<TwoPayloads, bool, int>(false, -1).Result();
  machine.Enter<OnePayload, std::string>("Main").Result();
  EXPECT_EQ(g_log, (std::vector<std::string>{"Enter(1,7)", "Enter(0,-1)", "Enter(Main)"}));
}

}  // namespace
