#pragma once
// A node of the scene: name, tag, layer, active flag, a transform, ordered children and components.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;

class SceneObject : public EngineObject {
 public:
  // A detached object (in no scene): what template builders make.
  explicit SceneObject(std::string name = "GameObject");
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject() override;

  // A new object in the active scene, or under parent; it is live at once.
  static SceneObject& Create(std::string name = "GameObject", SceneObject* parent = nullptr);

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return _tag == tag; }
  int Layer() const { return _layer; }
  void SetLayer(int layer);
  // Changes whenever any object's layer or parent changes or its transform is swapped: a system
  // that watches layers and hierarchies of many objects rechecks them only then.
  static uint64_t StructureStamp();

  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);
  bool IsDestroyPending() const { return _destroyPending; }
  // Live objects belong to an activated scene and receive lifecycle calls; templates never do.
  bool IsLive() const;

  Transform& GetTransform() const { return *_transform; }
  // Swaps the transform kind (screen elements use a rectangle transform); builders only.
  void SetTransform(std::unique_ptr<Transform> transform);

  template <class T, class... A>
  T& AddComponent(A&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // This object first, then depth-first in child order.
  template <class T>
  T* FindComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
  // Changes whenever a component is added to or removed from this object, unique across objects:
  // what a system derived from the component list stays valid while it is the same.
  uint64_t ComponentsStamp() const { return _componentsStamp; }

  SceneObject* Parent() const { return _parent; }
  const std::vector<std::unique_ptr<SceneObject>>& Children() const { return _children; }
  SceneObject* FindChild(const std::string& name) const;
  // A new child; it wakes at once when this object is live and active.
  SceneObject& CreateChild(std::string name = "GameObject");
  // Takes a detached tree (a builder's) as the last child, keeping its local placement; builders
  // of templates only, never under a live object.
  SceneObject& AdoptChild(std::unique_ptr<SceneObject> child);
  SceneObject& Root();
  void SetParent(SceneObject* parent, bool worldPositionStays = true);
  Scene* GetScene() const { return _scene; }

  // A copy of this tree, detached, with references inside it remapped to the copy (template
  // builders take parts of other templates with it).
  std::unique_ptr<SceneObject> CloneTree() const;

 private:
  friend class Engine;
  friend class Scene;
  friend class Component;

  void AddComponentInternal(std::unique_ptr<Component> c, ComponentType& type);
  std::unique_ptr<SceneObject> CloneTreeInto(class CloneSession& session) const;
  void SetSceneRecursive(Scene* scene);
  std::unique_ptr<SceneObject> DetachSelf();
  void AttachChild(std::unique_ptr<SceneObject> child);
  void RefreshActiveInHierarchy();
  void ComponentsChanged();
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _destroyPending = false;
  bool _beingDestroyed = false;
  std::unique_ptr<Transform> _transform;
  std::vector<std::unique_ptr<Component>> _components;
  std::vector<std::unique_ptr<SceneObject>> _children;
  SceneObject* _parent = nullptr;
  Scene* _scene = nullptr;
  uint64_t _componentsStamp = 0;
};

template <class T, class... A>
T& SceneObject::AddComponent(A&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
  static ComponentType type = [] {
    ComponentType t;
    t.size = sizeof(T);
    if constexpr (std::is_copy_constructible_v<T>)
      t.clone = [](const Component& src) -> std::unique_ptr<Component> {
        return std::make_unique<T>(static_cast<const T&>(src));
      };
    return t;
  }();
  auto c = std::make_unique<T>(std::forward<A>(args)...);
  T& ref = *c;
  AddComponentInternal(std::move(c), type);
  return ref;
}

template <class T>
T* SceneObject::GetComponent() const {
  for (auto& c : _components)
    if (auto* t = ComponentCast<T>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : _components)
    if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
  return out;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !_activeInHierarchy) return;
  for (auto& c : _components)
    if (auto* t = ComponentCast<T>(c.get())) {
      out.push_back(t);
      if (firstOnly) return;
    }
  for (auto& child : _children) {
    child->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* SceneObject::FindComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> SceneObject::FindComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  for (const SceneObject* o = this; o; o = o->_parent)
    if (auto* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return _object->GetComponent<T>();
}

}  // namespace engine
