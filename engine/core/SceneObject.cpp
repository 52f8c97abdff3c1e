/*
 * Builds, rearranges and copies trees in which an object owns its transform, components and
 * children, while parent and scene are plain back pointers. Structural changes first move
 * ownership and refresh the scene pointers and active flags below the moved object, and only then
 * call the engine, so lifecycle code finds the tree in its new shape. Objects outside a live scene
 * take the same path without the engine calls. Copying runs apart from this: it fills a detached
 * tree and redirects references at the end.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Clone.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeName.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {
uint64_t g_structureStamp = 0;
}

SceneObject::SceneObject(std::string name) : _name(std::move(name)), _transform(std::make_unique<Transform>()) {
  _transform->_object = this;
  ComponentsChanged();
}

// One counter serves all objects, so if this object takes 7, the next change anywhere takes 8 and
// no two objects share a stamp.
void SceneObject::ComponentsChanged() {
  static uint64_t last = 0;
  _componentsStamp = ++last;
}

SceneObject::~SceneObject() {
  // Children go first so their components never see a half-destroyed parent.
  _children.clear();
  // The transform still exists here, since members are destroyed only after this body.
  _components.clear();
}

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
  if (parent) return parent->CreateChild(std::move(name));
  return Engine::Current().ActiveScene().CreateObject(std::move(name));
}

SceneObject& SceneObject::CreateChild(std::string name) {
  auto child = std::make_unique<SceneObject>(std::move(name));
  SceneObject& ref = *child;
  AttachChild(std::move(child));
  if (ref.IsLive()) Engine::Current().OnAttached(ref);
  return ref;
}

uint64_t SceneObject::StructureStamp() { return g_structureStamp; }

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) throw std::out_of_range("layer must be within 0..31");
  if (_layer != layer) ++g_structureStamp;
  _layer = layer;
}

bool SceneObject::IsLive() const { return _scene && _scene->IsLive(); }

void SceneObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  bool was = _activeInHierarchy;
  _activeSelf = active;
  RefreshActiveInHierarchy();
  // Only a change in the combined flag counts: switching off a child whose parent is already
  // inactive goes from false to false and is not reported.
  if (IsLive() && was != _activeInHierarchy) Engine::Current().OnActiveChanged(*this, _activeInHierarchy);
}

void SceneObject::RefreshActiveInHierarchy() {
  // Reads the parent's combined flag, so a parent must be refreshed before its children.
  _activeInHierarchy = _activeSelf && (!_parent || _parent->_activeInHierarchy);
  for (auto& c : _children) c->RefreshActiveInHierarchy();
}

void SceneObject::SetTransform(std::unique_ptr<Transform> transform) {
  transform->_object = this;
  _transform = std::move(transform);
  _transform->ChangedTree();
  ++g_structureStamp;
}

void SceneObject::AddComponentInternal(std::unique_ptr<Component> c, Component::Cloner cloner) {
  c->_object = this;
  c->_cloner = cloner;
  Component& ref = *c;
  _components.push_back(std::move(c));
  ComponentsChanged();
  if (IsLive()) Engine::Current().OnComponentAdded(ref);
}

SceneObject* SceneObject::FindChild(const std::string& name) const {
  for (auto& c : _children)
    if (c->_name == name) return c.get();
  return nullptr;
}

SceneObject& SceneObject::Root() {
  SceneObject* o = this;
  while (o->_parent) o = o->_parent;
  return *o;
}

void SceneObject::SetSceneRecursive(Scene* scene) {
  _scene = scene;
  for (auto& c : _children) c->SetSceneRecursive(scene);
}

std::unique_ptr<SceneObject> SceneObject::DetachSelf() {
  if (_parent) {
    auto& siblings = _parent->_children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == this; });
    std::unique_ptr<SceneObject> self = std::move(*it);
    siblings.erase(it);
    _parent = nullptr;
    return self;
  }
  if (_scene) return _scene->TakeRoot(this);
  throw std::logic_error("a detached root is owned by its creator and cannot be moved");
}

SceneObject& SceneObject::AdoptChild(std::unique_ptr<SceneObject> child) {
  if (!child || child->_parent || child->_scene) throw std::invalid_argument("only a detached root can be adopted");
  if (IsLive()) throw std::logic_error("a live object cannot adopt a template tree");
  SceneObject& adopted = *child;
  AttachChild(std::move(child));
  return adopted;
}

void SceneObject::AttachChild(std::unique_ptr<SceneObject> child) {
  // Set before the refresh below, which reads the parent to work out the active flags.
  child->_parent = this;
  child->_transform->Changed();
  ++g_structureStamp;
  child->SetSceneRecursive(_scene);
  child->RefreshActiveInHierarchy();
  _children.push_back(std::move(child));
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  // Walks up from the new parent; a cycle would leave the subtree owning itself, and Root would
  // never end.
  for (SceneObject* p = parent; p; p = p->_parent)
    if (p == this) throw std::invalid_argument("an object cannot become a child of itself or of its own children");
  if (!_scene && !_parent) throw std::logic_error("a detached root is owned by its creator and cannot be moved");
  if (parent && !parent->_scene && _scene)
    throw std::logic_error("a live object cannot move into a template");

  // Taken before the move, because afterwards the matrix would follow the new parent.
  glm::mat4 oldWorld = _transform->LocalToWorldMatrix();
  bool wasLive = IsLive();
  bool wasActive = _activeInHierarchy;
  Scene* ownScene = _scene;
  auto self = DetachSelf();
  if (parent) {
    parent->AttachChild(std::move(self));
  } else {
    ownScene->AttachRoot(std::move(self));
  }
  _transform->Changed();
  ++g_structureStamp;
  if (worldPositionStays) _transform->KeepWorldPlacement(oldWorld, parent ? &parent->GetTransform() : nullptr);

  if (!IsLive()) return;
  // An object that just became live is attached as new; one that was live already is reported only
  // if its combined flag flipped, as when it moves from an active parent to an inactive one.
  if (!wasLive) Engine::Current().OnAttached(*this);
  else if (wasActive != _activeInHierarchy) Engine::Current().OnActiveChanged(*this, _activeInHierarchy);
}

std::unique_ptr<SceneObject> SceneObject::CloneTree() const {
  // Remap waits for the whole tree, since a component may refer to an object that is copied after
  // it.
  CloneSession session;
  auto copy = CloneTreeInto(session);
  session.Remap();
  return copy;
}

std::unique_ptr<SceneObject> SceneObject::CloneTreeInto(CloneSession& session) const {
  auto copy = std::make_unique<SceneObject>(_name);
  copy->_tag = _tag;
  copy->_layer = _layer;
  copy->_activeSelf = _activeSelf;
  copy->_activeInHierarchy = _activeSelf;
  copy->SetTransform(_transform->Clone());
  session.Map(this, copy.get());
  // Mapped after SetTransform, which replaced the transform made by the constructor; mapping
  // earlier would record a destroyed one.
  session.Map(_transform.get(), copy->_transform.get());
  for (auto& c : _components) {
    if (!c->_cloner) {
      const Component& component = *c;
      throw std::logic_error("component " + ShortTypeName(typeid(component)) + " cannot be copied");
    }
    // Copies are pushed straight into the list, so no engine call is made and one stamp change
    // after the loop is enough.
    auto cc = c->_cloner(*c);
    cc->_object = copy.get();
    cc->_cloner = c->_cloner;
    session.Map(c.get(), cc.get());
    copy->_components.push_back(std::move(cc));
  }
  copy->ComponentsChanged();
  for (auto& child : _children) {
    auto cc = child->CloneTreeInto(session);
    cc->_parent = copy.get();
    cc->_activeInHierarchy = cc->_activeSelf && copy->_activeInHierarchy;
    copy->_children.push_back(std::move(cc));
  }
  return copy;
}

}  // namespace engine
