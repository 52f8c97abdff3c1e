/*
 * Turns presses into dragging, merging, placing and selling on the merge table. OnPointerDown
 * casts a ray from the camera and either picks up a resting material or pops a popable object;
 * OnFrame then moves the held item under the finger. OnPointerUp casts a second ray from that item
 * and picks a handler by the tag it hits. What is held lives in _draggedTableMaterial, and a drop
 * that finds no valid use ends in ReturnToPlace. Construct must run first, as it supplies the
 * table and the input actions.
 */
#include "1CodeBase/GameLogic/MergeTableLogic/MergeInputController.h"

#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelFinishUI.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MaterialSlot.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MergeTable.h"
#include "1CodeBase/GameLogic/MergeTableLogic/TableMaterial.h"
#include "1CodeBase/Services/Input/IInputService.h"
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/ui/EventSystem.h"

namespace _1CodeBase::GameLogic::MergeTableLogic {
namespace {
// The held item sits a little below and left of the finger.
constexpr glm::vec2 kFingerOffset{0.15f, 0.15f};
}  // namespace

void MergeInputController::Construct(MergeTable* mergeTable, engine::SceneObject*,
                                     Services::Input::IInputService& inputService) {
  _mergeTable = mergeTable;
  _inputService = &inputService;
  _mobileInputActions = &inputService.Actions();
  auto& press = _mobileInputActions->Gameplay().TouchPress();
  _pressPerformed = press.Performed().Subscribe([this](const engine::input::CallbackContext& c) { OnPointerDown(c); });
  _pressCanceled = press.Canceled().Subscribe([this](const engine::input::CallbackContext& c) { OnPointerUp(c); });
  // Picking up is possible between the finish panel closing and the next level start; these two
  // handlers switch it on and off.
  _panelHidden = LevelLogic::LevelFinishUI::OnLevelFinishPanelHidden.Subscribe([this](LevelLogic::Level*) { _isMergeState = true; });
  _levelStarted = LevelLogic::Level::OnLevelStarted.Subscribe([this](LevelLogic::Level*) { _isMergeState = false; });
}

void MergeInputController::OnEnabled() {
  // The component may be enabled before Construct has supplied the actions.
  if (_mobileInputActions) _mobileInputActions->Enable();
}

void MergeInputController::OnDisabled() {
  _pressPerformed.Reset();
  // The two level subscriptions stay, so _isMergeState keeps following the game while this
  // component is disabled.
  _pressCanceled.Reset();
}

glm::vec2 MergeInputController::TouchPosition() const {
  return _mobileInputActions ? _mobileInputActions->Gameplay().TouchPosition().ReadValue<glm::vec2>() : glm::vec2(0.0f);
}

bool MergeInputController::IsPointerOverUI() const {
  auto* eventSystem = engine::ui::EventSystem::Current();
  // Without an event system no press counts as being over the UI.
  return eventSystem && !eventSystem->RaycastAll(TouchPosition()).empty();
}

std::optional<engine::RaycastHit> MergeInputController::SendRayCastFromCamera() const {
  auto* camera = engine::Camera::Main();
  if (!camera) return std::nullopt;
  const glm::vec2 p = TouchPosition();
  return engine::Physics::CastRay(camera->RayFromScreen(glm::vec3(p.x, p.y, 0.0f)));
}

std::optional<engine::RaycastHit> MergeInputController::SendRayCastFromDraggedItem() const {
  auto* camera = engine::Camera::Main();
  auto* held = _draggedTableMaterial.Get();
  if (!camera || !held) return std::nullopt;
  // Along the camera's line through the finger, from the held item on: its own collider
  // contains the start and is never the hit.
  const engine::Ray through = camera->RayFromScreen(TouchPosition());
  return engine::Physics::CastRay(held->GetTransform().Position(), through.direction);
}

void MergeInputController::OnPointerDown(const engine::input::CallbackContext&) {
  if (!_isMergeState) return;
  // Raised before the checks below, so a press on the UI or on empty space also counts as a touch.
  OnMergeInputTouch.Raise();
  // A second press while an item is held must not replace it, or the first would never be put
  // down.
  if (IsPointerOverUI() || _draggedTableMaterial) return;
  const auto hit = SendRayCastFromCamera();
  if (!hit || !hit->object) return;
  // Only a material at rest in a place can be picked up, not one that is in the middle of a merge.
  if (auto* material = hit->object->GetComponent<TableMaterial>();
      material && (material->State() == SlotItemState::InMaterialSlot || material->State() == SlotItemState::InSwordSlot)) {
    OnItemDragged.Raise();
    _draggedTableMaterial = hit->object;
    // Read before OnDrag runs, so it is the height at which the item rested.
    _dragHeight = hit->object->GetTransform().Position().y;
    material->OnDrag(false);
    return;
  }
  if (auto* popable = hit->object->GetComponent<IPopable>()) popable->Pop();
}

void MergeInputController::OnFrame() {
  // The camera lookup walks the scene: only while something is held.
  auto* held = _draggedTableMaterial.Get();
  if (!held) return;
  auto* camera = engine::Camera::Main();
  if (!camera) return;
  // The held item glides at its pick-up height under the finger, a little below and left of it.
  // At a fixed distance from a camera that looks down at the table it would sink into the table
  // towards the near edge, and nothing would be under it to drop on.
  const engine::Ray finger = camera->RayFromScreen(TouchPosition());
  // A ray almost parallel to the table would divide by nearly zero and throw the item far away.
  if (std::abs(finger.direction.y) < 1e-4f) return;
  // Distance along the ray to the horizontal plane at the pick-up height. With the ray starting at
  // height 10, an item at 1 and a direction y of -0.9, it is (1 - 10) / -0.9 = 10.
  const float along = (_dragHeight - finger.origin.y) / finger.direction.y;
  // The plane lies behind the ray's start, so the item keeps its last position.
  if (along <= 0.0f) return;
  const glm::vec3 world = finger.GetPoint(along);
  held->GetTransform().SetPosition({world.x - kFingerOffset.x, world.y, world.z - kFingerOffset.y});
}

void MergeInputController::ReturnToPlace(TableMaterial* tableMaterial) {
  // Relies on the material still naming the place it was taken from.
  tableMaterial->SetInSlot(tableMaterial->MaterialSlot(), false, false);
  tableMaterial->OnLet();
}

// Merge state is not tested here, so an item still held when a level starts is put down as usual.
// A ray that hits nothing matches no tag and sends the item back.
void MergeInputController::OnPointerUp(const engine::input::CallbackContext&) {
  auto* held = _draggedTableMaterial.Get();
  if (!held) return;
  auto* material = held->GetComponent<TableMaterial>();
  if (material) {
    const auto hit = SendRayCastFromDraggedItem();
    const std::string tag = hit ? hit->tag : std::string();
    if (tag == "TableMaterial") HandleTableMaterialHit(material, *hit);
    else if (tag == "MaterialSlot") HandleMaterialSlotHit(material, *hit);
    else if (tag == "SwordSlot") HandleSwordSlotHit(material, *hit);
    else if (tag == "SellMaterialButton") {
      if (auto* table = _mergeTable.Get()) table->SellMaterial(material);
    } else ReturnToPlace(material);
  }
  // The same event marks both pick-up and release, so listeners get it twice per drag.
  OnItemDragged.Raise();
  _draggedTableMaterial = nullptr;
}

void MergeInputController::HandleTableMaterialHit(TableMaterial* tableMaterial, const engine::RaycastHit& hit) {
  auto* target = hit.object ? hit.object->GetComponent<TableMaterial>() : nullptr;
  // A hit object without a TableMaterial gives a null target, which TryToMerge refuses.
  if (!TryToMerge(tableMaterial, target)) ReturnToPlace(tableMaterial);
}

void MergeInputController::HandleMaterialSlotHit(TableMaterial* tableMaterial, const engine::RaycastHit& hit) {
  auto* place = hit.object ? hit.object->GetComponent<MaterialSlot>() : nullptr;
  if (!place) return ReturnToPlace(tableMaterial);
  ISlotItem* item = place->SlotItem();
  // An empty place takes the item, an equal material merges with it, and anything else sends it
  // back. If the place still lists the dragged item itself, TryToMerge refuses the pair and the
  // item returns there.
  if (!item) {
    tableMaterial->SetInSlot(place, false, false);
    tableMaterial->OnLet();
  } else if (auto* other = dynamic_cast<TableMaterial*>(item)) {
    if (!TryToMerge(tableMaterial, other)) ReturnToPlace(tableMaterial);
  } else {
    ReturnToPlace(tableMaterial);
  }
}

void MergeInputController::HandleSwordSlotHit(TableMaterial* tableMaterial, const engine::RaycastHit& hit) {
  auto* place = hit.object ? hit.object->GetComponent<MaterialSlot>() : nullptr;
  if (!place) return ReturnToPlace(tableMaterial);
  ISlotItem* item = place->SlotItem();
  if (!item) {
    tableMaterial->SetInSlot(place, false, false);
    tableMaterial->OnLet();
  } else if (!TryToMerge(tableMaterial, dynamic_cast<TableMaterial*>(item))) {
    ReturnToPlace(tableMaterial);
  }
}

// A false result means nothing was changed, and the caller must still put the dragged item back.
bool MergeInputController::TryToMerge(TableMaterial* draggedMaterial, TableMaterial* slotMaterial) {
  // Only onto a material at rest: one that is merging already would start a second merge of it.
  if (!draggedMaterial || !slotMaterial || draggedMaterial == slotMaterial) return false;
  if (slotMaterial->State() != SlotItemState::InMaterialSlot && slotMaterial->State() != SlotItemState::InSwordSlot)
    return false;
  // A level 3 material merges onto another level 3, but not onto a level 4.
  if (draggedMaterial->Level != slotMaterial->Level) return false;
  auto* table = _mergeTable.Get();
  if (!table) return false;
  // The drag ends before the table takes over both materials.
  draggedMaterial->OnLet();
  table->MergeMaterials(draggedMaterial, slotMaterial, false);
  // Cleared at once so that OnFrame stops moving an item that now belongs to the merge.
  _draggedTableMaterial = nullptr;
  return true;
}

}  // namespace _1CodeBase::GameLogic::MergeTableLogic
