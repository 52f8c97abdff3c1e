/*
 * Resolves contracts to single objects, making each on first use, and injects scene objects before
 * they wake. A resolve finds the binding for a contract, runs its source, which may resolve
 * further contracts in turn, and casts the result to the requested type. The path of things being
 * made is shared by these nested calls and gives the error messages their context. Owned objects
 * and template roots are recorded as they are made, so the destructor can take them down from the
 * newest.
 */
#include "engine/di/Container.h"

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/di/Instantiator.h"
#include "engine/log/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine::di {

Container::Container() : _instantiator(std::make_unique<Instantiator>(*this)) {
  // The container's own bindings exist from the start and are not part of the creation record.
  auto premade = [&](std::type_index type, std::string name, void* instance) {
    detail::Binding& b = AddBinding(type, std::move(name));
    AddContract(b, type, [](void* p) { return p; });
    b.instance = instance;
    // Marked made because there is no source: MakeBinding returns the instance before it looks for
    // one.
    b.made = true;
  };
  premade(typeid(Container), TypeName<Container>(), this);
  premade(typeid(Instantiator), TypeName<Instantiator>(), _instantiator.get());
}

// Constructor arguments are resolved before the object itself is recorded, so going backwards
// destroys a user before what it depends on. Each entry leaves the list before its object dies. A
// root that is already gone is skipped, and a standard exception from one root is logged so the
// remaining entries are still destroyed.
Container::~Container() {
  while (!_made.empty()) {
    Made made = std::move(_made.back());
    _made.pop_back();
    if (SceneObject* root = made.root.Get()) {
      try {
        made.engine->DestroyNow(*root);
      } catch (const std::exception& e) {
        Log::Error("di: destroying '{}' failed: {}", root->Name(), e.what());
      }
    }
    made.object.reset();
  }
}

detail::Binding& Container::AddBinding(std::type_index mainType, std::string mainName) {
  // Held by pointer, so the builders and the contract lists can keep the address of a binding
  // while the vector grows.
  auto b = std::make_unique<detail::Binding>();
  b->mainType = mainType;
  b->mainName = std::move(mainName);
  _bindings.push_back(std::move(b));
  return *_bindings.back();
}

void Container::AddContract(detail::Binding& binding, std::type_index contract, detail::Cast cast) {
  binding.SetContractCast(contract, cast);
  auto& list = _contracts[contract];
  // Listing the same interface twice for one binding must not add it twice, or resolving that
  // interface would report it as bound more than once.
  if (std::find(list.begin(), list.end(), &binding) == list.end()) list.push_back(&binding);
}

std::string Container::PathText() const {
  std::string out;
  for (auto& entry : _path) {
    if (!out.empty()) out += " -> ";
    out += entry.name;
  }
  return out;
}

void* Container::ResolveContract(const std::type_info& contract, bool required) {
  auto it = _contracts.find(contract);
  if (it == _contracts.end() || it->second.empty()) {
    if (!required) return nullptr;
    std::string message = fmt::format("di: nothing is bound for {}", ShortTypeName(contract));
    if (!_path.empty()) message += fmt::format(" (needed while making {})", PathText());
    throw ContainerError(message);
  }
  // Two bindings for one contract are accepted when declared; the conflict surfaces here, on
  // resolve, even for an optional one.
  if (it->second.size() > 1) {
    std::string by;
    for (auto* b : it->second) by += (by.empty() ? "" : ", ") + b->mainName;
    throw ContainerError(fmt::format("di: {} is bound more than once (by {})", ShortTypeName(contract), by));
  }
  detail::Binding& b = *it->second.front();
  MakeBinding(b);
  // The instance points to the main type; a base class may sit at another address inside it, so
  // the contract's own cast has to be applied.
  return b.As(contract);
}

bool Container::IsContractMade(const std::type_info& contract) const {
  auto it = _contracts.find(contract);
  if (it == _contracts.end()) return false;
  for (auto* b : it->second)
    if (b->made) return true;
  return false;
}

void* Container::MakeBinding(detail::Binding& b) {
  if (b.made) {
    if (b.fromTemplate && !b.component.Alive())
      throw ContainerError(
          fmt::format("di: the {} from built-in template '{}' has been destroyed", b.mainName, b.templatePath));
    return b.instance;
  }
  // Reached again while its own source is still running. The message starts at this binding's
  // first entry: with the path X -> A -> B and A needed again, it reads A -> B -> A, without X.
  if (b.making) {
    std::string chain;
    bool inCycle = false;
    for (auto& entry : _path) {
      inCycle = inCycle || entry.binding == &b;
      if (inCycle) chain += entry.name + " -> ";
    }
    throw ContainerError(fmt::format("di: dependency cycle {}{}", chain, b.mainName));
  }
  if (!b.source)
    throw ContainerError(
        fmt::format("di: {} cannot be made: it is abstract, a component, or has neither an Inject list nor a default "
                    "constructor; bind it To<a class>() or give it a source",
                    b.mainName));
  PathScope scope(*this, b.mainName, &b);
  b.making = true;
  void* instance = nullptr;
  try {
    instance = b.source(*this, b);
  } catch (...) {
    // Cleared on failure so that a later resolve tries again instead of reporting a cycle.
    b.making = false;
    throw;
  }
  b.making = false;
  b.instance = instance;
  b.made = true;
  // Recorded after the source returns, so dependencies come first: if A needs B, the order is B,
  // A.
  _creationOrder.push_back(b.mainType);
  return instance;
}

void Container::ResolveEagerBindings() {
  // By index: making a binding may not add bindings, but stay safe if it does.
  for (std::size_t i = 0; i < _bindings.size(); ++i)
    if (_bindings[i]->nonLazy) MakeBinding(*_bindings[i]);
}

// The engine is stored with the root because the destructor destroys the root through it, not
// through whichever engine is current by then.
void Container::AdoptSceneObject(SceneObject& root) { _made.push_back({nullptr, Ref<SceneObject>(root), &Engine::Current()}); }

// The part of NewComponentFromResource that does not depend on the component type; the type
// arrives as a name for messages and a function that looks for it.
SceneObject& Container::InstantiateResource(const std::string& path, const std::type_info& component,
                                            bool (*hasComponent)(const SceneObject&)) {
  auto* original = Resources::Load<ObjectTemplate>(path);
  if (!original)
    throw ContainerError(fmt::format("di: no built-in template at '{}' (for {})", path, ShortTypeName(component)));
  // Checked on the template, so a wrong template leaves nothing behind.
  if (!hasComponent(original->Root()))
    throw ContainerError(fmt::format("di: built-in template '{}' has no {} component", path, ShortTypeName(component)));
  InstantiateOptions options;
  options.scene = &Engine::Current().PersistentScene();
  return InstantiateInjected(original->Root(), options);
}

SceneObject& Container::InstantiateInjected(const SceneObject& original, const InstantiateOptions& options) {
  Engine& engine = Engine::Current();
  InstantiateOptions injected = options;
  SceneObject* copy = nullptr;
  // Injection runs before the caller's own hook, so that hook sees components that already have
  // their dependencies.
  injected.beforeWake = [&](SceneObject& made) {
    copy = &made;
    InjectTree(made);
    if (options.beforeWake) options.beforeWake(made);
  };
  try {
    return engine.Instantiate(original, injected);
  } catch (...) {
    // A copy that failed its injection never wakes; take it out again.
    if (copy && copy->IsAlive()) engine.DestroyNow(*copy);
    throw;
  }
}

void Container::InjectTree(SceneObject& root) {
  if (_injectables.empty()) return;
  // Collected before injecting, because a Construct may change the tree being walked. The
  // references turn up empty for components destroyed meanwhile, and those are skipped. Parents
  // come before their children.
  std::vector<Ref<Component>> components;
  auto collect = [&](auto& self, SceneObject& o) -> void {
    for (auto& c : o.Components()) components.emplace_back(c.get());
    for (auto& child : o.Children()) self(self, *child);
  };
  collect(collect, root);
  for (auto& ref : components)
    for (std::size_t i = 0; i < _injectables.size(); ++i)
      if (Component* c = ref.Get()) {
        auto inject = _injectables[i].inject;  // a Construct may register more types
        inject(*this, *c);
      }
}

}  // namespace engine::di
