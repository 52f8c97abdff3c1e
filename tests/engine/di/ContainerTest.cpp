/*
 * Tests the dependency container: when bindings are made, which object an interface or class
 * resolves to, how constructor arguments are found, and what the errors say. Each test binds small
 * local types, resolves them, and reads the result from the container's creation order or from a
 * Journal that constructors and destructors write to. A type's Inject alias lists the constructor
 * arguments the container has to supply. Since the container destroys what it made, a Journal has
 * to outlive the container whose objects write to it.
 */
#include "engine/di/Container.h"

#include "engine/di/Instantiator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace di = engine::di;

struct Journal {
  std::vector<std::string> lines;
};

// Three independent services; Gamma needs Alpha, so an eager Gamma makes a lazy Alpha.
struct Alpha {};
struct Beta {};
struct Gamma {
  using Inject = di::Inject<Alpha&>;
  explicit Gamma(Alpha& a) : alpha(&a) {}
  Alpha* alpha;
};

// Turns the creation record into names so that a failed comparison is readable. A type outside the
// three becomes "other", so an unexpected creation breaks the comparison instead of being dropped.
std::vector<std::string> Made(const di::Container& c) {
  std::vector<std::string> out;
  for (auto& t : c.CreationOrder()) {
    if (t == typeid(Alpha)) out.push_back("Alpha");
    else if (t == typeid(Beta)) out.push_back("Beta");
    else if (t == typeid(Gamma)) out.push_back("Gamma");
    else out.push_back("other");
  }
  return out;
}

// One mix of eager and lazy bindings. The two lists are the whole creation order at two moments:
// after ResolveEagerBindings, and after Gamma and then Beta have been resolved as well.
struct EagernessCase {
  std::string name;
  bool reversed;  // declared Gamma, Beta, Alpha instead of Alpha, Beta, Gamma
  bool eagerAlpha, eagerBeta, eagerGamma;
  std::vector<std::string> afterEager;
  std::vector<std::string> afterResolvingGammaAndBeta;
};

class ContainerEagerness : public ::testing::TestWithParam<EagernessCase> {};

TEST_P(ContainerEagerness, MakesEagerBindingsInDeclarationOrderAndTheRestOnFirstUse) {
  const auto& p = GetParam();
  di::Container c;
  auto alpha = [&] { c.Bind<Alpha>().AsSingle(); };
  auto beta = [&] {
    // The builder is kept in a variable so that NonLazy can be added to the same binding on a
    // condition; a second Bind<Beta> would add another binding.
    auto b = c.Bind<Beta>();
    b.AsSingle();
    if (p.eagerBeta) b.NonLazy();
  };
  auto gamma = [&] {
    auto b = c.Bind<Gamma>();
    b.AsSingle();
    if (p.eagerGamma) b.NonLazy();
  };
  auto alphaMaybeEager = [&] {
    if (p.eagerAlpha) c.Bind<Alpha>().AsSingle().NonLazy();
    else alpha();
  };
  if (p.reversed) {
    gamma();
    beta();
    alphaMaybeEager();
  } else {
    alphaMaybeEager();
    beta();
    gamma();
  }
  EXPECT_TRUE(c.CreationOrder().empty()) << "nothing is made while binding";
  c.ResolveEagerBindings();
  EXPECT_EQ(Made(c), p.afterEager);
  // Nothing here depends on Gamma, so before the first Resolve it exists just when its own binding
  // is eager.
  EXPECT_EQ(c.IsMade<Gamma>(), p.eagerGamma);
  // Gamma comes first, bringing Alpha with it if that is still unmade, and Beta follows. In
  // OneEager Beta already exists, so the record grows from Beta to Beta, Alpha, Gamma.
  c.Resolve<Gamma>();
  c.Resolve<Beta>();
  EXPECT_EQ(Made(c), p.afterResolvingGammaAndBeta);
  EXPECT_EQ(c.Resolve<Gamma>().alpha, &c.Resolve<Alpha>());
}

// EagerInDeclarationOrder binds Gamma, Beta, Alpha with the last two eager, so Beta is made before
// Alpha; Gamma waits for its Resolve. EagerPullsInLazyDependency has Gamma alone eager, yet Alpha
// is made ahead of it because Gamma's constructor needs it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContainerEagerness,
    ::testing::Values(
        EagernessCase{"AllLazy", false, false, false, false, {}, {"Alpha", "Gamma", "Beta"}},
        EagernessCase{"OneEager", false, false, true, false, {"Beta"}, {"Beta", "Alpha", "Gamma"}},
        EagernessCase{"EagerInDeclarationOrder", true, true, true, false, {"Beta", "Alpha"}, {"Beta", "Alpha", "Gamma"}},
        EagernessCase{"EagerPullsInLazyDependency", false, false, false, true, {"Alpha", "Gamma"},
                      {"Alpha", "Gamma", "Beta"}},
        EagernessCase{"AllEager", false, true, true, true, {"Alpha", "Beta", "Gamma"}, {"Alpha", "Beta", "Gamma"}}),
    [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------- class and interfaces

struct IFirst {
  virtual ~IFirst() = default;
  virtual int First() const = 0;
};
struct ISecond {
  virtual ~ISecond() = default;
  virtual int Second() const = 0;
};
// Two bases with data before them, so every interface pointer is adjusted.
struct Padding {
  virtual ~Padding() = default;
  long pad = 7;
};
struct Service : Padding, IFirst, ISecond {
  using Inject = di::Inject<Journal&>;
  // One journal line per construction lets a test tell a shared object from a second copy.
  explicit Service(Journal& j) : journal(j) { j.lines.push_back("Service"); }
  int First() const override { return 1; }
  int Second() const override { return 2; }
  Journal& journal;
};

class ContainerBindings : public ::testing::Test {
 protected:
  ContainerBindings() { _c.Bind<Journal>().FromInstance(_journal); }
  Journal _journal;
  // Declared after _journal, so it is destroyed first; objects it made may still hold a reference
  // to the journal.
  di::Container _c;
};

TEST_F(ContainerBindings, ClassAndInterfacesShareOneObject) {
  _c.BindInterfacesAndSelfTo<Service, IFirst, ISecond>().AsSingle();
  Service& service = _c.Resolve<Service>();
  IFirst& first = _c.Resolve<IFirst>();
  ISecond& second = _c.Resolve<ISecond>();
  // The casts apply the pointer adjustment for each base, so equality means both interfaces point
  // into the one Service. Comparing raw addresses would fail even for the same object.
  EXPECT_EQ(&first, static_cast<IFirst*>(&service));
  EXPECT_EQ(&second, static_cast<ISecond*>(&service));
  // 1 + 2 = 3 holds only if each adjusted pointer reaches its own override.
  EXPECT_EQ(first.First() + second.Second(), 3);
  EXPECT_EQ(_journal.lines, std::vector<std::string>{"Service"});
  EXPECT_TRUE(_c.IsMade<IFirst>() && _c.IsMade<Service>());
}

TEST_F(ContainerBindings, InterfaceOnlyBindingLeavesTheClassUnbound) {
  _c.Bind<IFirst>().To<Service>().AsSingle();
  EXPECT_TRUE(_c.HasBinding<IFirst>());
  EXPECT_FALSE(_c.HasBinding<Service>());
  EXPECT_EQ(_c.TryResolve<Service>(), nullptr);
  EXPECT_EQ(_c.TryResolve<ISecond>(), nullptr);
  IFirst& first = _c.Resolve<IFirst>();
  EXPECT_EQ(first.First(), 1);
  // The object behind the interface is a Service even though Service itself cannot be resolved: To
  // names what to make, not a further binding.
  EXPECT_NE(dynamic_cast<Service*>(&first), nullptr);
  EXPECT_EQ(&_c.Resolve<IFirst>(), &first);
  ASSERT_EQ(_c.CreationOrder().size(), 2u);  // the journal, then the class it was made as
  EXPECT_EQ(_c.CreationOrder().back(), std::type_index(typeid(Service)));
  try {
    _c.Resolve<Service>();
    FAIL() << "the class itself must be unbound";
  } catch (const di::ContainerError& e) {
    EXPECT_NE(std::string(e.what()).find("nothing is bound for Service"), std::string::npos) << e.what();
  }
}

TEST_F(ContainerBindings, InstanceAndMethodSourcesAreUsedOnceAndNotOwned) {
  // Lives on the test's stack and is gone before the fixture's container, which therefore must not
  // delete it.
  Service outside(_journal);
  int calls = 0;
  _c.Bind<IFirst>().FromInstance(outside);
  _c.Bind<ISecond>().FromMethod([&](di::Container& c) -> ISecond& {
    ++calls;
    return c.Resolve<Service>();
  });
  // Bound after the ISecond method that resolves it. This works because the method runs at the
  // first resolve, when both bindings are in place.
  _c.Bind<Service>().FromMethod([&](di::Container&) -> Service& { return outside; });
  EXPECT_EQ(&_c.Resolve<IFirst>(), static_cast<IFirst*>(&outside));
  EXPECT_EQ(&_c.Resolve<ISecond>(), static_cast<ISecond*>(&outside));
  // A second resolve has to reuse the reference from the first, so the count stays at 1.
  _c.Resolve<ISecond>();
  EXPECT_EQ(calls, 1);
}

// ---------------------------------------------------------------- constructor arguments

struct Bottom {
  using Inject = di::Inject<Journal&>;
  explicit Bottom(Journal& j) : journal(j) { j.lines.push_back("Bottom"); }
  // Writes through the stored reference during the container's teardown, so the journal must still
  // be alive then.
  ~Bottom() { journal.lines.push_back("~Bottom"); }
  Journal& journal;
};
struct Left {
  using Inject = di::Inject<Journal&, Bottom&>;
  Left(Journal& j, Bottom& b) : journal(j), bottom(&b) { j.lines.push_back("Left"); }
  ~Left() { journal.lines.push_back("~Left"); }
  Journal& journal;
  Bottom* bottom;
};
struct Right {
  using Inject = di::Inject<Journal&>;
  explicit Right(Journal& j) : journal(j) { j.lines.push_back("Right"); }
  ~Right() { journal.lines.push_back("~Right"); }
  Journal& journal;
};
// Takes its dependencies as a reference, a pointer and a const reference, so one type covers all
// three argument forms. Bottom is asked for both here and by Left, which shows whether it is
// shared.
struct Top {
  using Inject = di::Inject<Journal&, Left&, Right*, const Bottom&>;
  Top(Journal& j, Left& l, Right* r, const Bottom& b) : journal(j), left(&l), right(r), bottom(&b) {
    j.lines.push_back("Top");
  }
  ~Top() { journal.lines.push_back("~Top"); }
  Journal& journal;
  Left* left;
  Right* right;
  const Bottom* bottom;
};

TEST(ContainerConstruction, ResolvesArgumentsInOrderAndDestroysInReverse) {
  Journal journal;
  {
    // The inner scope ends the container's life while the journal remains, so the destructor lines
    // can be read afterwards.
    di::Container c;
    c.Bind<Journal>().FromInstance(journal);
    // Declared in an order unlike the construction order, which follows the arguments.
    c.Bind<Top>().AsSingle();
    c.Bind<Right>().AsSingle();
    c.Bind<Bottom>().AsSingle();
    c.Bind<Left>().AsSingle();
    // Arguments are made left to right, depth first: Left needs Bottom, so Bottom and Left come
    // first, then Right; the const Bottom& reuses the existing object, and Top is last.
    Top& top = c.Resolve<Top>();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"Bottom", "Left", "Right", "Top"}));
    EXPECT_EQ(top.left, &c.Resolve<Left>());
    EXPECT_EQ(top.right, &c.Resolve<Right>());
    EXPECT_EQ(top.bottom, &c.Resolve<Bottom>());
    EXPECT_EQ(top.left->bottom, top.bottom);
    journal.lines.clear();
  }
  // Exactly the construction order backwards, so an object goes before the things it refers to:
  // Top while Left and Right still exist, Left while Bottom does.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"~Top", "~Right", "~Left", "~Bottom"}));
}

// ---------------------------------------------------------------- errors

struct Missing {};
struct Needy {
  using Inject = di::Inject<Missing&>;
  explicit Needy(Missing&) {}
};
// Forward declarations are enough for the ring A to B to C to A, because the argument lists and
// constructors use references and pointers alone. The pointer from B to C must count as a
// dependency like the references.
struct CycleB;
struct CycleC;
struct CycleA {
  using Inject = di::Inject<CycleB&>;
  explicit CycleA(CycleB&) {}
};
struct CycleB {
  using Inject = di::Inject<CycleC*>;
  explicit CycleB(CycleC*) {}
};
struct CycleC {
  using Inject = di::Inject<CycleA&>;
  explicit CycleC(CycleA&) {}
};
struct OtherFirst : IFirst {
  int First() const override { return 10; }
};

// bind sets up a fresh container once; resolve is then run twice on it and must throw both times.
// message is a part of the expected text, not the whole of it.
struct ErrorCase {
  std::string name;
  std::function<void(di::Container&)> bind;
  std::function<void(di::Container&)> resolve;
  std::string message;
};

class ContainerErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ContainerErrors, ThrowsNamingTheProblemEveryTime) {
  const auto& p = GetParam();
  di::Container c;
  p.bind(c);
  // Twice: a failed resolve must leave nothing half-made behind.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      p.resolve(c);
      // FAIL returns from the test body and does not throw, so the handler below sees container
      // errors alone.
      FAIL() << "no error";
    } catch (const di::ContainerError& e) {
      EXPECT_NE(std::string(e.what()).find(p.message), std::string::npos) << e.what();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContainerErrors,
    ::testing::Values(
        ErrorCase{"Unbound", [](di::Container&) {}, [](di::Container& c) { c.Resolve<IFirst>(); },
                  "nothing is bound for IFirst"},
        ErrorCase{"UnboundDependency", [](di::Container& c) { c.Bind<Needy>(); },
                  [](di::Container& c) { c.Resolve<Needy>(); }, "nothing is bound for Missing (needed while making Needy)"},
        ErrorCase{"Cycle",
                  [](di::Container& c) {
                    // The reported path starts at the type that was asked for and ends when it
                    // comes round again. Resolving CycleB therefore gives B, C, A, B, although
                    // CycleA was bound first.
                    c.Bind<CycleA>();
                    c.Bind<CycleB>();
                    c.Bind<CycleC>();
                  },
                  [](di::Container& c) { c.Resolve<CycleB>(); }, "dependency cycle CycleB -> CycleC -> CycleA -> CycleB"},
        ErrorCase{"EagerCycle",
                  [](di::Container& c) {
                    // One eager member is enough to walk into the ring, and the path starts at it.
                    c.Bind<CycleA>().NonLazy();
                    c.Bind<CycleB>();
                    c.Bind<CycleC>();
                  },
                  [](di::Container& c) { c.ResolveEagerBindings(); },
                  "dependency cycle CycleA -> CycleB -> CycleC -> CycleA"},
        ErrorCase{"Ambiguous",
                  [](di::Container& c) {
                    // Both bindings offer IFirst through the same class, so the message names
                    // OtherFirst twice. TryResolve returns null for an unbound type but must still
                    // throw when the choice is ambiguous.
                    c.Bind<IFirst>().To<OtherFirst>();
                    c.BindInterfacesAndSelfTo<OtherFirst, IFirst>();
                  },
                  [](di::Container& c) { c.TryResolve<IFirst>(); }, "IFirst is bound more than once (by OtherFirst, OtherFirst)"},
        ErrorCase{"InterfaceWithoutImplementation", [](di::Container& c) { c.Bind<IFirst>(); },
                  [](di::Container& c) { c.Resolve<IFirst>(); }, "IFirst cannot be made"}),
    [](const auto& info) { return info.param.name; });

TEST(ContainerRecovery, AFailedResolveSucceedsOnceTheMissingBindingIsAdded) {
  di::Container c;
  c.Bind<Needy>();
  // The failed attempt must leave Needy unmade and its binding usable, or the later Resolve could
  // not succeed.
  EXPECT_THROW(c.Resolve<Needy>(), di::ContainerError);
  EXPECT_FALSE(c.IsMade<Needy>());
  c.Bind<Missing>();
  EXPECT_NO_THROW(c.Resolve<Needy>());
  // Missing was bound last but made first, since Needy's constructor takes it.
  EXPECT_EQ(c.CreationOrder(), (std::vector<std::type_index>{typeid(Missing), typeid(Needy)}));
}

// ---------------------------------------------------------------- instantiator

TEST(ContainerInstantiator, MakesANewUnboundObjectPerCallWithBoundArguments) {
  Journal journal;
  di::Container c;
  c.Bind<Journal>().FromInstance(journal);
  c.Bind<Bottom>();
  c.Bind<Right>();
  c.Bind<Left>();
  // The test binds neither the container nor the instantiator; both can be resolved from a new
  // container.
  EXPECT_EQ(&c.Resolve<di::Container>(), &c);
  di::Instantiator& instantiator = c.Resolve<di::Instantiator>();
  // Top has no binding, so each call builds another one, while its arguments come from the
  // container's shared objects.
  Top& first = instantiator.Instantiate<Top>();
  Top& second = instantiator.Instantiate<Top>();
  EXPECT_NE(&first, &second);
  EXPECT_EQ(first.left, second.left);
  EXPECT_EQ(first.right, &c.Resolve<Right>());
  EXPECT_FALSE(c.HasBinding<Top>());
  EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "Top"), 2);
  // Left is made once and shared by both Tops. Journal, Bottom, Left and Right are the four
  // entries counted below; the two Tops do not appear.
  EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "Left"), 1);
  // Unbound objects are not bindings: the record holds only what was bound.
  EXPECT_EQ(c.CreationOrder().size(), 4u);
}

TEST(ContainerInstantiator, AnUnboundArgumentNamesWhatWasBeingInstantiated) {
  di::Container c;
  try {
    // Needy is not bound either, yet the error still names it as the object being made when
    // Missing could not be found.
    c.Resolve<di::Instantiator>().Instantiate<Needy>();
    FAIL() << "no error";
  } catch (const di::ContainerError& e) {
    EXPECT_NE(std::string(e.what()).find("Missing (needed while making Needy)"), std::string::npos) << e.what();
  }
}

}  // namespace
