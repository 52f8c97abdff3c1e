#pragma once
// Base of every SDK manager: a component that reaches the root, its configuration and its sibling
// managers through ZPManager.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Stellkit {

class ZPManager;

class BaseManager : public engine::Component {
 public:
  BaseManager() = default;
  BaseManager(const BaseManager& other) : engine::Component(other) {}

  // The root, set by the root when it wakes; null before and after it lives.
  static ZPManager* zpManager();
  bool isQuitting = false;

 protected:
  // The quit handler.
  virtual void OnApplicationQuit() { isQuitting = true; }
  // The destroy handler.
  virtual void OnDestroyHandler() {
    if (!isQuitting) OnDestroyNotQuitting();
  }
  virtual void OnDestroyNotQuitting() {}

  void OnQuit() override { OnApplicationQuit(); }
  void OnDestroyed() override { OnDestroyHandler(); }

  // The root above this manager (its own object or a parent), else the registered one: a manager
  // never depends on waking after the root.
  ZPManager* Root() const;

  static engine::Ref<ZPManager> ZPMANAGER;
  friend class ZPManager;
};

}  // namespace Stellkit
