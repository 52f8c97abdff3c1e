#pragma once
// Raises events in place of what the game does not build yet (the player's creation by the
// factory) and of what needs far more than a test sets up: a level load or start, a boss volley,
// a whole showing of the end-of-run panel, a configured shelf of books, a first calendar claim.
#include "1CodeBase/GameLogic/DailyCalendar/DailyCalendar.h"
#include "1CodeBase/GameLogic/EnchantmentBooksLogic/EnchantmentBooks.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelFinishUI.h"
#include "1CodeBase/GameLogic/PlayerLogic/Player.h"
#include "1CodeBase/Infrastructure/Factories/GameFactory.h"

namespace _1CodeBase::GameLogic::PlayerLogic {
struct PlayerTestAccess {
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
  static void ShowPanel() { LevelFinishUI::RaisePanelShown(); }
  static void HidePanel(Level* level) { LevelFinishUI::RaisePanelHidden(level); }
};
struct LevelManagerTestAccess {
  static void LevelIndexLoaded(int32_t index) { LevelManager::RaiseLevelIndexLoaded(index); }
  static void LevelStarted(LevelManager& manager) { LevelManager::RaiseLevelStarted(&manager); }
};
}  // namespace _1CodeBase::GameLogic::LevelLogic

namespace _1CodeBase::Infrastructure::Factories {
struct GameFactoryTestAccess {
  static void PlayerCreated(GameLogic::PlayerLogic::Player& player) { GameFactory::RaisePlayerCreated(&player); }
};
}  // namespace _1CodeBase::Infrastructure::Factories

namespace _1CodeBase::GameLogic::EnchantmentBooksLogic {
struct EnchantmentBooksTestAccess {
  static void Equipped(EnchantmentBook& book) { EnchantmentBooks::RaiseEquipped(book); }
  static void Upgraded(EnchantmentBook& book) { EnchantmentBooks::RaiseUpgraded(book); }
};
}  // namespace _1CodeBase::GameLogic::EnchantmentBooksLogic
