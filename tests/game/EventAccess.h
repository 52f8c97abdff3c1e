#pragma once
// Raises the events of screens and objects the game does not build yet, and of loads that need a
// booted game, standing in for them.
#include "1CodeBase/GameLogic/Collectables/GiftBoxPickup.h"
#include "1CodeBase/GameLogic/DailyCalendar/DailyCalendar.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelFinishUI.h"
#include "1CodeBase/GameLogic/PlayerLogic/Player.h"

namespace _1CodeBase::GameLogic::PlayerLogic {
struct PlayerTestAccess {
  static void Die() { Player::RaisePlayerDeath(); }
  static void FinishBossAttack() { Player::RaiseBossAttackFinish(); }
};
}  // namespace _1CodeBase::GameLogic::PlayerLogic

namespace _1CodeBase::GameLogic::DailyCalendar {
struct DailyCalendarTestAccess {
  static void Introduce() { DailyCalendar::RaiseIntroduced(); }
};
}  // namespace _1CodeBase::GameLogic::DailyCalendar

namespace _1CodeBase::GameLogic::LevelLogic {
struct LevelFinishUITestAccess {
  static void HidePanel(Level* level) { LevelFinishUI::RaisePanelHidden(level); }
};
struct LevelManagerTestAccess {
  static void LevelIndexLoaded(int32_t index) { LevelManager::RaiseLevelIndexLoaded(index); }
};
}  // namespace _1CodeBase::GameLogic::LevelLogic

namespace _1CodeBase::GameLogic::Collectables {
struct GiftBoxPickupTestAccess {
  static void Collect(GiftBoxPickup* pickup) { GiftBoxPickup::RaisePickupCollected(pickup); }
};
}  // namespace _1CodeBase::GameLogic::Collectables
