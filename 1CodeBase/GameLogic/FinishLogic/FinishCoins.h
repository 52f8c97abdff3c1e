/*
 * Keeps an amount and two collection flags behind the collectable interface. OnCollected is empty
 * here, so the collected flag changes only through SetIsCollected.
 */
#pragma once
// The coins behind a prism; collecting them comes with the finish's own work.
#include "1CodeBase/GameLogic/Collectables/ICollectable.h"
#include "1CodeBase/GameLogic/Enemies/IncomeUI.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

#include <cstdint>

namespace _1CodeBase::GameLogic::FinishLogic {

class FinishCoins : public engine::Component, public Collectables::ICollectable {
 public:
  engine::Ref<Enemies::IncomeUI> IncomeUI;
  int32_t Amount = 0;
  bool CanBeCollected = false;

  void OnCollected() override {}
  bool IsCollected() const override { return _isCollected; }
  void SetIsCollected(bool value) override { _isCollected = value; }

  // Static, so one subscription covers all instances; the coins arrive by reference.
  inline static engine::StaticEvent<FinishCoins&> OnFinishCoinsCollected;

 private:
  bool _isCollected = false;
};

}  // namespace _1CodeBase::GameLogic::FinishLogic
