#pragma once
// A display sword that bobs in place (placed by hand in scenes and templates).
#include "1CodeBase/GameLogic/SwordLogic/Weapon.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace _1CodeBase::GameLogic::SwordLogic {

class MapWeapon : public engine::Component {
 public:
  engine::Ref<SwordLogic::Weapon> Weapon;  // the sword of its first child
  bool IsOnMap = true;

 protected:
  void OnFirstFrame() override;
};

}  // namespace _1CodeBase::GameLogic::SwordLogic
