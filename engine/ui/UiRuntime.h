#pragma once
// The screens' share of one engine's frame, one of its systems: made when the first canvas,
// layout group or 2D collider is enabled, it runs one system at the start of the render phase, after tweens and
// the late frame: root canvases follow the screen, layout groups whose children changed are
// marked, dirty layouts are rebuilt, then 2D contacts are derived.
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectCollider2D.h"

#include <memory>
#include <vector>

namespace engine::ui {

class Canvas;
class LayoutGroup;
class RectCollider2D;

class UiRuntime {
 public:
  explicit UiRuntime(Engine& engine);
  ~UiRuntime();
  UiRuntime(const UiRuntime&) = delete;
  UiRuntime& operator=(const UiRuntime&) = delete;

  // The runtime of the current engine, made on first use; it lives as long as the engine.
  static std::shared_ptr<UiRuntime> Acquire();
  // The current engine's runtime, or null.
  static UiRuntime* Find();

  void Add(Canvas& canvas);
  void Remove(Canvas& canvas);
  void Add(LayoutGroup& group);
  void Remove(LayoutGroup& group);
  void Add(RectCollider2D& collider);
  void Remove(RectCollider2D& collider);

  // Enabled canvases, in the order they were enabled.
  const std::vector<Canvas*>& Canvases() const { return _canvases; }

  // Root canvases follow the screen, dirty layouts are rebuilt and (with syncRects) every
  // rectangle under a canvas takes in a reparent that kept its local values.
  void UpdateCanvases(bool syncRects = true);
  void UpdateContacts();

 private:

  struct Contact {
    Ref<RectCollider2D> a;
    Ref<RectCollider2D> b;
  };

  Engine* _engine;
  SystemHandle _system;
  std::vector<Canvas*> _canvases;
  std::vector<LayoutGroup*> _groups;
  std::vector<RectCollider2D*> _colliders;
  std::vector<Contact> _contacts;
};

}  // namespace engine::ui
