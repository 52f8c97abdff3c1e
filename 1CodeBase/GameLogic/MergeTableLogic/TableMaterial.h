#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "1CodeBase/GameLogic/MergeTableLogic/SlotTypes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/render/Material.h"

namespace _1CodeBase::GameLogic::MergeTableLogic {

class MaterialSlot;

// A material lying on the table, in a material place or a sword slot.
class TableMaterial : public engine::Component, public ISlotItem {
 public:
  TableMaterial() = default;
  TableMaterial(const TableMaterial& other);

  MergeTableLogic::SlotItemType SlotItemType() const override { return _slotItemType; }
  void SetSlotItemType(MergeTableLogic::SlotItemType type) override { _slotItemType = type; }
  SlotItemState State() const override { return _state; }
  void SetState(SlotItemState state) override { _state = state; }

  int32_t Level = 1;
  glm::vec3 MaterialSlotLocalPosition{0.0f};
  float _dragScale = 1.2f;
  std::shared_ptr<engine::AudioClip> _dragSound;
  std::shared_ptr<engine::AudioClip> _dropSound;

  MergeTableLogic::MaterialSlot* MaterialSlot() const { return _materialSlot.Get(); }
  // Frees the old place and takes the new one.
  void SetMaterialSlot(MergeTableLogic::MaterialSlot* slot);

  void Initialize(bool silent, glm::vec3 standardScale, bool isInitializing, MergeTableLogic::MaterialSlot* materialSlot);
  void SetInSlot(MergeTableLogic::MaterialSlot* slot, bool isInitializing, bool silent);
  void OnDrag(bool silent);
  void OnLet();

  // This material's own render materials: the drag look belongs to the held item alone.
  const std::vector<std::shared_ptr<engine::Material>>& Materials() const { return _materials; }

  inline static engine::StaticEvent<TableMaterial> OnStateChanged;

 protected:
  void OnWake() override;
  void OnDisabled() override;

 private:
  void SetOutline(glm::vec4 color, float width);

  MergeTableLogic::SlotItemType _slotItemType = MergeTableLogic::SlotItemType::TableMaterial;
  SlotItemState _state = SlotItemState::InMaterialSlot;
  engine::Ref<MergeTableLogic::MaterialSlot> _materialSlot;
  std::vector<std::shared_ptr<engine::Material>> _materials;
  glm::vec3 _standardScale{1.0f};
  engine::Ref<engine::AudioSource> _audioSource;
};

}  // namespace _1CodeBase::GameLogic::MergeTableLogic
