/*
 * Turns pointer presses and releases into dragging on the merge table. Construct supplies the
 * table, the canvas and the input service; the pointer handlers and the per-frame step then work
 * on one shared reference to the held object, so a single material can be in the hand at a time.
 * Hit handling is split by target: another material, a table slot or a sword slot.
 */
#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/input/InputAction.h"
#include "engine/physics/RaycastHit.h"

namespace _1CodeBase::Services::Input {
class IInputService;
class MobileInputActions;
}  // namespace _1CodeBase::Services::Input

namespace _1CodeBase::GameLogic::MergeTableLogic {

class MergeTable;
class TableMaterial;

// Touches on the merge table: press picks a material up (or opens a gift box), the material
// follows the finger, release drops it: merge, move, sell or back to its place.
class MergeInputController : public engine::Component {
 public:
  MergeInputController() = default;
  // Copies only the base component. The held object, services and subscriptions start at their
  // defaults, so a copy needs its own Construct call.
  MergeInputController(const MergeInputController& other) : engine::Component(other) {}

  // Static events belong to the class, so a subscriber hears every controller instance.
  inline static engine::StaticEvent<MergeInputController> OnItemDragged;
  inline static engine::StaticEvent<MergeInputController> OnMergeInputTouch;

  void Construct(MergeTable* mergeTable, engine::SceneObject* craftTableCanvas,
                 Services::Input::IInputService& inputService);
  void OnPointerDown(const engine::input::CallbackContext& context);
  void OnPointerUp(const engine::input::CallbackContext& context);
  void SwitchState(bool isMergeState) { _isMergeState = isMergeState; }

  bool IsPointerOverUI() const;
  // An empty optional stands for a ray that yields no hit, so callers must test it before reading.
  std::optional<engine::RaycastHit> SendRayCastFromCamera() const;
  std::optional<engine::RaycastHit> SendRayCastFromDraggedItem() const;
  void HandleTableMaterialHit(TableMaterial* tableMaterial, const engine::RaycastHit& hit);
  void HandleMaterialSlotHit(TableMaterial* tableMaterial, const engine::RaycastHit& hit);
  void HandleSwordSlotHit(TableMaterial* tableMaterial, const engine::RaycastHit& hit);
  bool TryToMerge(TableMaterial* draggedMaterial, TableMaterial* slotMaterial);

  engine::SceneObject* DraggedTableMaterial() const { return _draggedTableMaterial.Get(); }
  bool IsMergeState() const { return _isMergeState; }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

 private:
  glm::vec2 TouchPosition() const;
  void ReturnToPlace(TableMaterial* tableMaterial);

  // Shared by the pointer handlers and the per-frame step.
  engine::Ref<engine::SceneObject> _draggedTableMaterial;
  bool _isMergeState = true;
  float _dragHeight = 0.0f;
  engine::Ref<MergeTable> _mergeTable;
  Services::Input::IInputService* _inputService = nullptr;
  Services::Input::MobileInputActions* _mobileInputActions = nullptr;
  engine::Subscription _pressPerformed;
  engine::Subscription _pressCanceled;
  engine::Subscription _panelHidden;
  engine::Subscription _levelStarted;
};

}  // namespace _1CodeBase::GameLogic::MergeTableLogic
