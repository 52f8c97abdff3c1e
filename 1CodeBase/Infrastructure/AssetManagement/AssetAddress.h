/*
 * Gathers asset keys as compile-time strings, so that code asking for an asset shares one
 * spelling. The compiler cannot check a value against the asset it names, so a key and its asset
 * have to be renamed together.
 */
#pragma once

namespace _1CodeBase::Infrastructure::AssetManagement {

struct AssetAddress {
  static constexpr const char* LevelManagerPath = "LevelManager";
  static constexpr const char* PlayerPath = "Player";
  static constexpr const char* MergeTablePath = "MergeTable";
  static constexpr const char* MetaLayerPath = "MetaLayer";
  static constexpr const char* MergeInputControllerPath = "MergeInputController";
  // Canvas values carry an underscore and suffix that keep them apart from the plain keys:
  // MergeTablePath is MergeTable, while this one is MergeTable_Canvas.
  static constexpr const char* MergeTableCanvas = "MergeTable_Canvas";
  static constexpr const char* CurrencyCanvas = "Currency_Canvas";
  static constexpr const char* SettingsCanvas = "Settings_Canvas";
  static constexpr const char* LevelCanvas = "Level_Canvas";
  static constexpr const char* DailyCalendarCanvas = "DailyCalendar_Canvas";
  static constexpr const char* TutorialCanvas = "Tutorial_Canvas";
  static constexpr const char* LevelManagerCanvas = "LevelManager_Canvas";
  static constexpr const char* DailySpinCanvas = "DailySpin_Canvas";
  static constexpr const char* EnchantmentBooksCanvas = "EnchantmentBooks_Canvas";
  static constexpr const char* LeaderboardCanvas = "Leaderboard_Canvas";
  static constexpr const char* MetaLayerCanvas = "MetaLayer_Canvas";
  static constexpr const char* VisualsStoreCanvas = "VisualsStore_Canvas";
};

}  // namespace _1CodeBase::Infrastructure::AssetManagement
