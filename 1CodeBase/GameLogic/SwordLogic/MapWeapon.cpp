/*
 * Bobs the object between its starting local height and -3.5 with an endless yoyo tween begun on
 * the first frame.
 */
#include "1CodeBase/GameLogic/SwordLogic/MapWeapon.h"

#include "engine/tween/Tween.h"

namespace _1CodeBase::GameLogic::SwordLogic {

void MapWeapon::OnFirstFrame() {
  engine::Transform& t = GetTransform();
  engine::Tween::Kill(t);
  engine::Tween::LocalMoveY(t, -3.5f, 0.35f).SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine);
}

}  // namespace _1CodeBase::GameLogic::SwordLogic
