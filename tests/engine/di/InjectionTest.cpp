// Injection into scene objects: template bindings, placeholder factories, the instantiator's
// template instances, the scene context and the project context.
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "engine/di/Instantiator.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SceneContext.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace di = engine::di;
using engine::Component;
using engine::Engine;
using engine::ObjectTemplate;
using engine::Resources;
using engine::Scene;
using engine::SceneObject;

// One log for the whole process, since components have no other way to reach the running test. The
// fixture's constructor empties it, so lines from one test do not reach the next.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

struct Wallet {
  int coins = 0;
};

// Records its lifecycle under its object's name.
class Recording : public Component {
 protected:
  // Uses the object's name and not the component's type, so two components on one object write
  // identical lines. Gauge and Plain add their own prefix in Construct to stay distinguishable
  // there.
  void Note(const std::string& what) { Calls().push_back(Object().Name() + "." + what); }
  void OnWake() override { Note("OnWake"); }
  void OnEnabled() override { Note("OnEnabled"); }
  void OnDestroyed() override { Note("OnDestroyed"); }
};

struct IPanel {
  virtual ~IPanel() = default;
};

class Panel : public Recording, public IPanel {
 public:
  // An ordinary method that the container calls once it has been passed to RegisterInjectable. The
  // argument list says what to resolve, and the note fixes its place relative to OnWake.
  void Construct(Wallet& wallet) {
    wallet_ = &wallet;
    Note("Construct");
  }
  Wallet* wallet_ = nullptr;
};

// Adds nothing: it shows that registering Panel::Construct also covers a component of a derived
// type.
class SpecialPanel : public Panel {};

class Gauge : public Recording {
 public:
  // Both arguments ask for the same binding in different forms. wallet_ is set only if they turn
  // out to be one object, so a null here after injection means two wallets.
  void Construct(Wallet* wallet, const Wallet& same) {
    wallet_ = wallet == &same ? wallet : nullptr;
    Note("Gauge.Construct");
  }
  Wallet* wallet_ = nullptr;
};

// Has a Construct, but its type is never registered: nobody calls it.
class Plain : public Recording {
 public:
  void Construct(Wallet&) { Note("Plain.Construct"); }
};

class Boot : public Recording {
 public:
  // A named type of its own, so the factory can be bound and resolved like any other service.
  class Factory : public di::PlaceholderFactory<Boot> {};
  void Construct(Wallet& wallet) {
    wallet_ = &wallet;
    Note("Construct");
  }
  Wallet* wallet_ = nullptr;
};

class InjectionTest : public ::testing::Test {
 protected:
  InjectionTest() { Calls().clear(); }
  // Runs before the members are destroyed, so both containers go while _engine is still alive.
  // That matters because a container destroys the scene objects it instantiated.
  ~InjectionTest() override {
    di::ProjectContext::Reset();
    _container.reset();
    Resources::Clear();
  }

  static void RegisterTemplate(const std::string& path, std::function<void(SceneObject&)> build,
                               std::string rootName) {
    // build and rootName are captured by copy, so the builder does not depend on this function's
    // arguments still existing when it runs.
    Resources::Register(path, ObjectTemplate::Build([build, rootName] {
                          auto root = std::make_unique<SceneObject>(rootName);
                          build(*root);
                          return root;
                        }));
  }

  di::Container& C() { return *_container; }

  Engine _engine;
  // Held by pointer so that a test can destroy the container early and watch what goes with it. It
  // is declared after _engine, and so is made after it.
  std::unique_ptr<di::Container> _container = std::make_unique<di::Container>();
};

TEST_F(InjectionTest, ComponentBindingLivesInThePersistentSceneInjectedBeforeItWakes) {
  RegisterTemplate("UI/Panel", [](SceneObject& o) { o.AddComponent<Panel>(); }, "Panel");
  C().Bind<Wallet>();
  C().RegisterInjectable(&Panel::Construct);
  C().BindInterfacesAndSelfTo<Panel, IPanel>().FromComponentInNewPrefabResource("UI/Panel").AsSingle();
  C().ResolveEagerBindings();
  EXPECT_TRUE(_engine.PersistentScene().Roots().empty()) << "lazy: nothing before the first resolve";

  // The first resolve goes through the interface and the second through the class; one root in the
  // persistent scene shows that both led to a single instance.
  IPanel& asInterface = C().Resolve<IPanel>();
  Panel& panel = C().Resolve<Panel>();
  EXPECT_EQ(&asInterface, static_cast<IPanel*>(&panel));
  EXPECT_EQ(panel.Object().GetScene(), &_engine.PersistentScene());
  EXPECT_EQ(_engine.PersistentScene().Roots().size(), 1u);
  EXPECT_EQ(panel.wallet_, &C().Resolve<Wallet>());
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Panel.Construct", "Panel.OnWake", "Panel.OnEnabled"}));

  // Turns false once the panel is destroyed and does not keep it alive, so it can be tested safely
  // after the container has gone.
  engine::Ref<Panel> kept(panel);
  // Replaces the active scene. The panel stays because it lives in the persistent scene, and the
  // binding still returns the same address.
  _engine.ActivateSingle(std::make_unique<Scene>("Next"));
  ASSERT_TRUE(kept) << "survives a single-mode scene load";
  EXPECT_EQ(&C().Resolve<IPanel>(), &asInterface);

  // The container takes its template instances down with it, after what was made later.
  Calls().clear();
  _container.reset();
  EXPECT_FALSE(kept);
  EXPECT_EQ(Calls(), std::vector<std::string>{"Panel.OnDestroyed"});
}

TEST_F(InjectionTest, DestroyedComponentBindingIsAnErrorNotADanglingObject) {
  RegisterTemplate("UI/Panel", [](SceneObject& o) { o.AddComponent<Panel>(); }, "Panel");
  C().Bind<Wallet>();
  C().Bind<IPanel>().To<Panel>().FromComponentInNewPrefabResource("UI/Panel");
  // Destroys the object without telling the container, which still has the binding marked as made.
  // The next resolve must report this, neither handing out the old address nor quietly making a
  // new panel. The cast is needed because IPanel offers no way to the scene object.
  _engine.DestroyNow(dynamic_cast<Panel&>(C().Resolve<IPanel>()).Object());
  try {
    C().Resolve<IPanel>();
    FAIL() << "no error";
  } catch (const di::ContainerError& e) {
    EXPECT_NE(std::string(e.what()).find("Panel from built-in template 'UI/Panel' has been destroyed"),
              std::string::npos)
        << e.what();
  }
}

struct TemplateErrorCase {
  std::string name;
  std::string path;
  std::string message;
};

// WithParamInterface adds just the parameter, as InjectionTest already derives from testing::Test;
// TestWithParam would bring in a second Test base.
class InjectionTemplateErrors : public InjectionTest, public ::testing::WithParamInterface<TemplateErrorCase> {};

TEST_P(InjectionTemplateErrors, NameThePathAndLeaveNothingBehind) {
  RegisterTemplate("UI/Plain", [](SceneObject& o) { o.AddComponent<Plain>(); }, "Plain");
  // Registered, but its Construct needs an unbound type.
  RegisterTemplate("UI/Gauge", [](SceneObject& o) { o.AddComponent<Panel>(); }, "Gauge");
  C().RegisterInjectable(&Panel::Construct);
  C().Bind<Panel>().FromComponentInNewPrefabResource(GetParam().path);
  try {
    C().Resolve<Panel>();
    FAIL() << "no error";
  } catch (const di::ContainerError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
  // An instance that lacks the component or fails injection must be removed again. The empty log
  // also shows that it did not wake: there is no OnWake, and no OnDestroyed from the removal.
  EXPECT_TRUE(_engine.PersistentScene().Roots().empty());
  EXPECT_TRUE(Calls().empty()) << Calls().front();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InjectionTemplateErrors,
    ::testing::Values(TemplateErrorCase{"MissingTemplate", "UI/Missing", "no built-in template at 'UI/Missing'"},
                      TemplateErrorCase{"MissingComponent", "UI/Plain", "built-in template 'UI/Plain' has no Panel"},
                      TemplateErrorCase{"FailedInjection", "UI/Gauge",
                                        "nothing is bound for Wallet (needed while making Panel -> Panel.Construct)"}),
    [](const auto& info) { return info.param.name; });

TEST_F(InjectionTest, PlaceholderFactoryMakesANewInjectedInstancePerCreate) {
  RegisterTemplate("GameBootstrap", [](SceneObject& o) { o.AddComponent<Boot>(); }, "Boot");
  C().Bind<Wallet>();
  C().RegisterInjectable(&Boot::Construct);
  C().BindFactory<Boot, Boot::Factory>().FromComponentInNewPrefabResource("GameBootstrap");
  Boot::Factory& factory = C().Resolve<Boot::Factory>();
  // The factory is a single shared object; what it creates is not. Resolving it instantiates
  // nothing.
  EXPECT_EQ(&C().Resolve<Boot::Factory>(), &factory);
  EXPECT_TRUE(_engine.PersistentScene().Roots().empty());

  Boot* first = factory.Create();
  Boot* second = factory.Create();
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  for (Boot* boot : {first, second}) {
    EXPECT_EQ(boot->Object().GetScene(), &_engine.PersistentScene());
    EXPECT_EQ(boot->wallet_, &C().Resolve<Wallet>());
  }
  // The first Boot is injected, woken and enabled before Create returns, so the two sequences
  // follow one another without mixing.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Boot.Construct", "Boot.OnWake", "Boot.OnEnabled", "Boot.Construct",
                                               "Boot.OnWake", "Boot.OnEnabled"}));
}

TEST_F(InjectionTest, FactoryWithoutASourceRefusesToCreate) {
  // Binding without a source is accepted, so this line stands outside the check; the error belongs
  // to the attempt to create.
  C().BindFactory<Boot, Boot::Factory>();
  EXPECT_THROW(C().Resolve<Boot::Factory>().Create(), di::ContainerError);
}

// Follows one copy of a mixed tree through injection, the beforeWake hook and waking. The order of
// the log is the point: all Construct calls, then the hook, then the wake calls.
TEST_F(InjectionTest, InstantiatePrefabInjectsRegisteredComponentsPreOrderBeforeAnythingWakes) {
  // Root [Gauge, Panel] -> Hidden (inactive) [Plain, Panel] -> Deep [SpecialPanel]; Root -> Side [Panel]
  auto original = ObjectTemplate::Build([] {
    auto root = std::make_unique<SceneObject>("Root");
    root->AddComponent<Gauge>();
    root->AddComponent<Panel>();
    SceneObject& hidden = root->CreateChild("Hidden");
    // Inactive objects are still injected, so they are ready when activated later, but neither
    // Hidden nor its child Deep wakes now.
    hidden.SetActive(false);
    hidden.AddComponent<Plain>();
    hidden.AddComponent<Panel>();
    hidden.CreateChild("Deep").AddComponent<SpecialPanel>();
    root->CreateChild("Side").AddComponent<Panel>();
    return root;
  });
  C().Bind<Wallet>();
  // Registered in the opposite order to the components on Root. Gauge is still injected first, so
  // the order follows the tree and not the registrations.
  C().RegisterInjectable(&Panel::Construct);
  C().RegisterInjectable(&Gauge::Construct);
  engine::InstantiateOptions options;
  options.beforeWake = [](SceneObject& o) { Calls().push_back(o.Name() + ".beforeWake"); };
  SceneObject& copy = C().Resolve<di::Instantiator>().InstantiatePrefab(*original, options);

  // Objects from the instantiator go to the active scene, whereas components made for a binding go
  // to the persistent one.
  EXPECT_EQ(copy.GetScene(), &_engine.ActiveScene());
  EXPECT_EQ(Calls(), (std::vector<std::string>{
                         "Root.Gauge.Construct", "Root.Construct", "Hidden.Construct", "Deep.Construct",
                         "Side.Construct", "Root.beforeWake",
                         // Only then the active objects wake; Hidden and Deep wait for their activation.
                         "Root.OnWake", "Root.OnEnabled", "Root.OnWake", "Root.OnEnabled", "Side.OnWake",
                         "Side.OnEnabled"}));
  EXPECT_EQ(copy.GetComponent<Gauge>()->wallet_, &C().Resolve<Wallet>());
  EXPECT_EQ(original->GetComponent<Panel>()->wallet_, nullptr) << "the template itself is never injected";
  // Instantiating the tree injects its panels but does not make Panel resolvable.
  EXPECT_FALSE(C().HasBinding<Panel>());
}

// Setting the installer creates nothing. The project context appears when the scene holding a
// SceneContext is activated, and the scene's components are injected from it.
TEST_F(InjectionTest, SceneContextInjectsTheStartSceneBeforeItWakes) {
  di::ProjectContext::SetInstaller([](di::Container& c) {
    c.Bind<Wallet>().NonLazy();
    c.RegisterInjectable(&Panel::Construct);
  });
  auto scene = std::make_unique<Scene>("Start");
  // Runner stands ahead of Context in the scene, so it would wake first. It must have its wallet
  // by then, which means injection cannot wait for Context's turn in the wake order.
  scene->CreateObject("Runner").AddComponent<Panel>();
  scene->CreateObject("Context").AddComponent<di::SceneContext>();
  SceneObject& later = scene->CreateObject("Later");
  // Later is inactive, so its child Inner is injected without waking. The Plain added below is
  // unregistered and leaves no line at all.
  later.SetActive(false);
  later.CreateChild("Inner").AddComponent<Panel>();
  later.AddComponent<Plain>();
  EXPECT_FALSE(di::ProjectContext::Exists());

  _engine.ActivateSingle(std::move(scene));

  ASSERT_TRUE(di::ProjectContext::Exists());
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Runner.Construct", "Inner.Construct", "Runner.OnWake",
                                               "Runner.OnEnabled"}));
  Panel* runner = _engine.ActiveScene().Roots().front()->GetComponent<Panel>();
  EXPECT_EQ(runner->wallet_, &di::ProjectContext::Get().Resolve<Wallet>());
}

struct Counted {
  Counted() { Calls().push_back("Counted"); }
  ~Counted() { Calls().push_back("~Counted"); }
};

TEST_F(InjectionTest, ProjectContextRunsItsInstallerOnceUntilReset) {
  int installs = 0;
  di::ProjectContext::SetInstaller([&](di::Container& c) {
    ++installs;
    // The context already counts as existing while its installer runs, before the first Get has
    // returned.
    EXPECT_TRUE(di::ProjectContext::Exists());
    c.Bind<Counted>().AsSingle().NonLazy();
  });
  EXPECT_FALSE(di::ProjectContext::Exists());
  di::Container& first = di::ProjectContext::Get();
  EXPECT_EQ(&di::ProjectContext::Get(), &first);
  EXPECT_EQ(installs, 1);
  EXPECT_EQ(Calls(), std::vector<std::string>{"Counted"}) << "eager bindings are made with the context";

  di::ProjectContext::Reset();
  EXPECT_FALSE(di::ProjectContext::Exists());
  // Reset destroys the container together with the objects it made.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Counted", "~Counted"}));
  // This Get builds a new, empty context because no installer is left, so installs stays at 1. The
  // fixture's destructor clears it away.
  EXPECT_FALSE(di::ProjectContext::Get().HasBinding<Counted>()) << "Reset forgets the installer too";
  EXPECT_EQ(installs, 1);
}

TEST_F(InjectionTest, ProjectContextThatFailsToInstallIsNotKept) {
  // Panel is bound with no template to come from, and NonLazy brings the failure into Get itself
  // instead of a later resolve.
  di::ProjectContext::SetInstaller([](di::Container& c) { c.Bind<Panel>().NonLazy(); });
  EXPECT_THROW(di::ProjectContext::Get(), di::ContainerError);
  // A context whose setup threw must be dropped, or later callers would be given a half-filled
  // container.
  EXPECT_FALSE(di::ProjectContext::Exists());
}

}  // namespace
