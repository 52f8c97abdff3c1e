/*
 * Moves a material between the places of the table and keeps its look, sound and state in step
 * with that. SetInSlot links material and place both ways, derives the state from the type of the
 * place and restores the resting look; OnDrag and OnLet switch the look during a drag. Each of
 * these three raises OnStateChanged last, so listeners see the finished change.
 */
#include "1CodeBase/GameLogic/MergeTableLogic/TableMaterial.h"

#include <stdexcept>

#include "1CodeBase/GameLogic/MergeTableLogic/MaterialSlot.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"

namespace _1CodeBase::GameLogic::MergeTableLogic {
namespace {
// Outline widths are screen pixels.
constexpr glm::vec4 kRestOutline{0.0f, 0.0f, 0.0f, 1.0f};
constexpr float kRestOutlineWidth = 5.0f;
constexpr glm::vec4 kDragOutline{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kDragOutlineWidth = 10.0f;
constexpr float kPlaceScaleSeconds = 0.1f;
constexpr float kDragScaleSeconds = 0.1f;
constexpr float kLetScaleSeconds = 0.01f;
}  // namespace

// A copy is a new item: it takes the authored values, not the original's place.
TableMaterial::TableMaterial(const TableMaterial& other)
    : engine::Component(other),
      ISlotItem(other),
      Level(other.Level),
      MaterialSlotLocalPosition(other.MaterialSlotLocalPosition),
      _dragScale(other._dragScale),
      _dragSound(other._dragSound),
      _dropSound(other._dropSound),
      _slotItemType(other._slotItemType),
      _state(other._state),
      _standardScale(other._standardScale) {}

void TableMaterial::OnWake() {
  // Without a renderer the list stays empty and SetOutline does nothing, so the material still
  // works, just without an outline.
  if (auto* renderer = GetComponent<engine::MeshRenderer>()) _materials = renderer->GetMaterials();
  else engine::Log::Warning("TableMaterial: No MeshRenderer found on " + Object().Name() + ".");
  _audioSource = GetComponent<engine::AudioSource>();
}

void TableMaterial::OnDisabled() {
  // OnLet starts a tween and calls listeners, which is skipped while the engine is shutting down.
  if (!engine::Engine::Current().IsQuitting()) OnLet();
}

// Keeps the two-way link intact: the old place is cleared before the new one is filled, so passing
// the current place again still leaves the material registered there. Null just takes the material
// off its place.
void TableMaterial::SetMaterialSlot(MergeTableLogic::MaterialSlot* slot) {
  if (auto* held = _materialSlot.Get()) held->SetSlotItem(nullptr);
  _materialSlot = slot;
  if (slot) slot->SetSlotItem(this);
}

// The two flags come in the opposite order to SetInSlot, and as both are bool a swap would compile
// unnoticed.
void TableMaterial::Initialize(bool silent, glm::vec3 standardScale, bool isInitializing,
                               MergeTableLogic::MaterialSlot* materialSlot) {
  _standardScale = standardScale;
  // Has to be read before SetInSlot changes the parent, because it is applied again under each
  // place.
  MaterialSlotLocalPosition = GetTransform().LocalPosition();
  if (materialSlot) SetInSlot(materialSlot, isInitializing, silent);
}

void TableMaterial::SetInSlot(MergeTableLogic::MaterialSlot* slot, bool isInitializing, bool silent) {
  SetMaterialSlot(slot);
  if (!slot) throw std::invalid_argument("TableMaterial.SetInSlot needs a place");
  switch (slot->Type) {
    case SlotType::MaterialSlot: _state = SlotItemState::InMaterialSlot; break;
    case SlotType::SwordSlot: _state = SlotItemState::InSwordSlot; break;
    default: throw std::out_of_range("slot type");
  }
  GetTransform().SetParent(&slot->GetTransform());
  GetTransform().SetLocalPosition(MaterialSlotLocalPosition);
  // A material being set up keeps the scale it has; later placements ease it back from the drag
  // scale.
  if (!isInitializing) engine::Tween::Scale(GetTransform(), _standardScale, kPlaceScaleSeconds);
  SetOutline(kRestOutline, kRestOutlineWidth);
  if (!silent && _dropSound)
    if (auto* source = _audioSource.Get()) source->PlayOneShot(_dropSound);
  OnStateChanged.Raise();
}

// The link to the place is kept during a drag, so the place still counts this material as its item
// until SetMaterialSlot is called.
void TableMaterial::OnDrag(bool silent) {
  SetOutline(kDragOutline, kDragOutlineWidth);
  _state = SlotItemState::Dragged;
  engine::Tween::Scale(GetTransform(), _dragScale, kDragScaleSeconds);
  if (!silent && _dragSound)
    if (auto* source = _audioSource.Get()) source->PlayOneShot(_dragSound);
  OnStateChanged.Raise();
}

// Restores just the look. State and place stay as they were, and a later SetInSlot sets them.
void TableMaterial::OnLet() {
  engine::Tween::Scale(GetTransform(), _standardScale, kLetScaleSeconds);
  SetOutline(kRestOutline, kRestOutlineWidth);
  OnStateChanged.Raise();
}

void TableMaterial::SetOutline(glm::vec4 color, float width) {
  for (auto& m : _materials)
    if (m) {
      m->SetColor("_OutlineColor", color);
      m->SetFloat("_OutlineWidth", width);
    }
}

}  // namespace _1CodeBase::GameLogic::MergeTableLogic
