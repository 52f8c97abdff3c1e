#pragma once
// What the crowd picks up on the track: coins and gift boxes. The first sword collects a pickup;
// it hides, tells its listeners and goes 2 s later.
#include "1CodeBase/GameLogic/Collectables/GiftBoxType.h"
#include "1CodeBase/GameLogic/Collectables/ICollectable.h"
#include "1CodeBase/GameLogic/Enemies/IncomeUI.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/render/MeshRenderer.h"

#include <cstdint>

namespace _1CodeBase::GameLogic::Collectables {

// The collection common to the pickups; the derived class raises its own event.
class Pickup : public engine::Component, public ICollectable {
 public:
  void OnCollected() override;
  bool IsCollected() const override { return _isCollected; }
  void SetIsCollected(bool value) override { _isCollected = value; }

 protected:
  void OnWake() override;
  virtual engine::MeshRenderer* ModelRenderer() const = 0;
  virtual void RaiseCollected() = 0;

 private:
  bool _isCollected = false;
  engine::Ref<engine::AudioSource> _as;
};

class CoinsPickup : public Pickup {
 public:
  engine::Ref<Enemies::IncomeUI> IncomeUI;     // editor data
  int32_t Amount = 1;                          // editor data
  engine::Ref<engine::MeshRenderer> _model;    // editor data

  inline static engine::StaticEvent<CoinsPickup&> OnCoinsPickupCollected;

 protected:
  engine::MeshRenderer* ModelRenderer() const override { return _model.Get(); }
  void RaiseCollected() override { OnCoinsPickupCollected.Raise(*this); }
};

class GiftBoxPickup : public Pickup {
 public:
  engine::Ref<engine::MeshRenderer> Model;                    // editor data
  Collectables::GiftBoxType GiftBoxType = GiftBoxType::Regular;  // editor data

  inline static engine::StaticEvent<GiftBoxPickup&> OnPickupCollected;

 protected:
  engine::MeshRenderer* ModelRenderer() const override { return Model.Get(); }
  void RaiseCollected() override { OnPickupCollected.Raise(*this); }
};

// Collectable kinds without an effect of their own; nothing places them.
class MaterialPickup : public engine::Component, public ICollectable {
 public:
  void OnCollected() override {}
  bool IsCollected() const override { return _isCollected; }
  void SetIsCollected(bool value) override { _isCollected = value; }

 private:
  bool _isCollected = false;
};

class SecretBoxPickup : public engine::Component, public ICollectable {
 public:
  void OnCollected() override {}
  bool IsCollected() const override { return _isCollected; }
  void SetIsCollected(bool value) override { _isCollected = value; }

 private:
  bool _isCollected = false;
};

}  // namespace _1CodeBase::GameLogic::Collectables
