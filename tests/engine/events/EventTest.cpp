/*
 * Checks events and their subscription handles by what handlers leave behind: they append to a
 * list or bump a counter, and the tests compare that after each raise. Raising goes through
 * Owner::Raise, because the call is closed to other code, which the asserts near the top prove at
 * compile time. A handle has to stay alive for as long as its handler should run, so the tests
 * keep them in variables and then reset, move, destroy or tie them to see who is still called.
 */
#include "engine/events/Event.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::Event;
using engine::Subscription;

// The events below belong to this class: only an event's owner may raise it.
struct Owner {
  // Owner is the event's first template argument, so the access check passes inside this function.
  // It takes the event by const reference, since raising needs no mutable event.
  template <class E, class... A>
  static void Raise(const E& ev, A&&... args) {
    ev.Raise(std::forward<A>(args)...);
  }
};

// Access is checked as part of the requires-expression, so an inaccessible Raise turns the concept
// false instead of stopping the build.
template <class E>
concept RaisableByAnyone = requires(const E& e) { e.Raise(); };
template <class E>
concept Subscribable = requires(E& e) { e.Subscribe([] {}); };
// Shows that RaisableByAnyone can be true at all; without it, the negated asserts would also pass
// if the concept rejected every type.
struct OpenEvent {
  void Raise() const {}
};
static_assert(RaisableByAnyone<OpenEvent>);
static_assert(!RaisableByAnyone<Event<Owner>> && !RaisableByAnyone<engine::StaticEvent<Owner>>);
static_assert(Subscribable<Event<Owner>> && Subscribable<engine::StaticEvent<Owner>>);

TEST(Events, HandlersRunInSubscriptionOrderWithTheArguments) {
  Event<Owner, int, const std::string&> ev;
  std::vector<std::string> calls;
  // The handle must be kept: dropping it would end the subscription before the raise.
  auto a = ev.Subscribe([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
  auto b = ev.Subscribe([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
  Owner::Raise(ev, 1, "x");
  EXPECT_EQ(calls, (std::vector<std::string>{"a1x", "b1x"}));
  EXPECT_EQ(ev.SubscriberCount(), 2u);
}

// During the first of two raises, the first handler does something to the others.
struct SnapshotCase {
  // Selects the action inside the test body and also names the test, so it must match one of the
  // strings compared there and hold only characters allowed in a test name.
  const char* name;
  std::vector<std::string> expected;  // over both raises
};

void PrintTo(const SnapshotCase& c, std::ostream* os) { *os << c.name; }

class Snapshot : public ::testing::TestWithParam<SnapshotCase> {
 protected:
  Event<Owner> ev;
  std::vector<std::string> calls;
  // Optional, so that a case can destroy a handle in the middle of a raise, which acts differently
  // from resetting it.
  std::optional<Subscription> first, second, late;
  void Subscribe(std::function<void()> duringFirstRaise) {
    // The done flag lives in the handler itself and limits the action to the first raise. It is
    // written after the action returns, so in the self-reset case the closure must stay alive
    // until the handler finishes.
    first = ev.Subscribe([this, duringFirstRaise, done = false]() mutable {
      calls.push_back("first");
      if (!done) duringFirstRaise();
      done = true;
    });
    second = ev.Subscribe([this] { calls.push_back("second"); });
  }
};

TEST_P(Snapshot, RaiseWorksOnTheHandlersSubscribedWhenItStarted) {
  const std::string name = GetParam().name;
  Subscribe([&] {
    if (name == "AddedDuringARaiseIsCalledFromTheNextOne") late = ev.Subscribe([this] { calls.push_back("late"); });
    // Reset leaves the running raise alone: "second" is still called once and is missing only from
    // the second raise. Destroying the handle, as in the next case, takes effect at once, so
    // "second" never appears.
    if (name == "ResetDuringARaiseIsStillCalledInIt") second->Reset();
    if (name == "DestroyedDuringARaiseIsSkipped") second.reset();
    if (name == "SelfResetDuringARaise") first->Reset();
  });
  Owner::Raise(ev);
  Owner::Raise(ev);
  EXPECT_EQ(calls, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Snapshot,
    ::testing::Values(SnapshotCase{"AddedDuringARaiseIsCalledFromTheNextOne", {"first", "second", "first", "second", "late"}},
                      SnapshotCase{"ResetDuringARaiseIsStillCalledInIt", {"first", "second", "first"}},
                      SnapshotCase{"DestroyedDuringARaiseIsSkipped", {"first", "first"}},
                      SnapshotCase{"SelfResetDuringARaise", {"first", "second", "second"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Events, SubscriptionResetDestroyMoveAndCopy) {
  Event<Owner> ev;
  int calls = 0;
  Subscription s = ev.Subscribe([&] { ++calls; });
  EXPECT_TRUE(s.Active());
  Subscription copy(s);
  EXPECT_FALSE(copy.Active()) << "copies never share a subscription";
  Subscription moved(std::move(s));
  // Reading s after the move is intended: the subscription has passed to the new handle and the
  // old one must report inactive.
  EXPECT_FALSE(s.Active());
  Owner::Raise(ev);
  EXPECT_EQ(calls, 1);
  moved.Reset();
  // Resetting an already inactive handle must do nothing.
  moved.Reset();
  Owner::Raise(ev);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(ev.HasSubscribers());
  {
    Subscription scoped = ev.Subscribe([&] { ++calls; });
  }
  Owner::Raise(ev);
  EXPECT_EQ(calls, 1);
}

TEST(Events, ASubscriptionMayOutliveItsEvent) {
  // Declared outside the block so that it is still there when the event is destroyed.
  Subscription s;
  {
    Event<Owner> ev;
    s = ev.Subscribe([] {});
  }
  s.Reset();
  EXPECT_FALSE(s.Active());
}

TEST(Events, ACopiedEventStartsWithoutListeners) {
  Event<Owner> ev;
  int calls = 0;
  auto s = ev.Subscribe([&] { ++calls; });
  Event<Owner> copy(ev);
  Owner::Raise(copy);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(ev.SubscriberCount(), 1u);
}

TEST(Events, AnExceptionInAHandlerReachesTheRaiser) {
  Event<Owner> ev;
  std::vector<std::string> calls;
  auto a = ev.Subscribe([&] {
    calls.push_back("a");
    throw std::runtime_error("handler failed");
  });
  auto b = ev.Subscribe([&] { calls.push_back("b"); });
  // The exception ends the raise at the first handler, so "b" is not reached. The event stays
  // usable: once a is reset, the next raise calls b.
  EXPECT_THROW(Owner::Raise(ev), std::runtime_error);
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
  a.Reset();
  Owner::Raise(ev);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

// The function-local static lives until the program ends, so handlers left on it would carry over
// into later code.
engine::StaticEvent<Owner, int>& GameEvent() {
  static engine::StaticEvent<Owner, int> ev;
  return ev;
}

TEST(Events, ResetStaticEventsDropsEveryStaticHandler) {
  int got = 0;
  auto s = GameEvent().Subscribe([&](int v) { got = v; });
  {
    engine::StaticEvent<Owner, int> gone;  // a static event that no longer exists is not touched
    auto t = gone.Subscribe([](int) {});
  }
  engine::ResetStaticEvents();
  Owner::Raise(GameEvent(), 7);
  EXPECT_EQ(got, 0);
  EXPECT_FALSE(GameEvent().HasSubscribers());
  s.Reset();  // the leftover subscription is harmless
  auto again = GameEvent().Subscribe([&](int v) { got = v; });
  Owner::Raise(GameEvent(), 3);
  EXPECT_EQ(got, 3);
  engine::ResetStaticEvents();
}

}  // namespace

namespace {

// Tied handles end with their owner wherever they moved; those reset or gone leave its list.
TEST(SubscriptionOwner, EndsTiedHandlesWhereverTheyMoved) {
  Event<Owner> ev;
  std::vector<std::string> calls;
  // The handler keeps the bare pointer, which is fine for the string literals passed here.
  auto on = [&](const char* name) { return [&calls, name] { calls.push_back(name); }; };
  Subscription free = ev.Subscribe(on("free"));
  std::vector<Subscription> list;
  {
    engine::SubscriptionOwner gone;
    Subscription early = ev.Subscribe(on("early"));
    early.TieTo(gone);
    list.push_back(std::move(early));
  }
  EXPECT_FALSE(list.back().Active());
  engine::SubscriptionOwner owner;
  for (const char* name : {"a", "b", "c"}) {
    list.push_back(ev.Subscribe(on(name)));
    list.back().TieTo(owner);  // the vector grows: handles move with their ties
  }
  // The list now holds early, a, b and c, so index 2 is "b" and index 1 is "a". Only "c" and the
  // untied "free" are left to answer the raise.
  list[2].Reset();
  list.erase(list.begin() + 1);  // "a" goes, the rest shift down
  Owner::Raise(ev);
  EXPECT_EQ(calls, (std::vector<std::string>{"free", "c"}));
  owner.EndAll();
  EXPECT_TRUE(owner.Empty());
  calls.clear();
  Owner::Raise(ev);
  EXPECT_EQ(calls, (std::vector<std::string>{"free"}));
  EXPECT_EQ(ev.SubscriberCount(), 1u);
}

}  // namespace
