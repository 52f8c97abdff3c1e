#pragma once
// Every screen's canvas sort order, lowest drawn first. Each screen has its own number: two
// canvases at one order are drawn in the order they happen to be created, which is no order.
// The publisher SDK's overlays (its popups, the ad banner, a shown ad) lie above all of these.
namespace _1CodeBase::UI::SortingOrder {

inline constexpr int MergeTable = 10;        // "MergeTable_Canvas" at rest
inline constexpr int MetaLayer = 12;         // the cages' buttons, beside the merge table's
inline constexpr int LevelManager = 20;      // the level path
inline constexpr int EnchantmentBooks = 22;  // its button sits on the merge table; its panel over the path
inline constexpr int Level = 30;             // the run: progress, boss banner, end of run, boost popups
inline constexpr int Currency = 31;          // the coins, over the run's screens
inline constexpr int DailyCalendar = 33;
inline constexpr int Tutorial = 35;          // the hints, over the merge table and the coins
inline constexpr int Settings = 38;          // opens over every screen at rest
inline constexpr int MergeTablePopup = 40;   // "MergeTable_Canvas" while a popup of it is open
inline constexpr int SpinWheel = 41;         // the wheel's popup on a canvas of its own
inline constexpr int RateUs = 50;
inline constexpr int Offline = 60;           // the offline notice, over every screen and popup
inline constexpr int Loading = 1000;

}  // namespace _1CodeBase::UI::SortingOrder
