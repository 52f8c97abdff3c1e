/*
 * Picks the current and next map icons from a stored index and shows the bar, or hides it when
 * there are no icons. Both operations are also registered by name, so the UI can call them.
 */
#include "1CodeBase/Misc/LevelProgressBar.h"

#include "1CodeBase/Services/Log/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Operations.h"

namespace _1CodeBase::Misc {
namespace {
const bool kOperations = engine::ui::RegisterOperation("CategorizeSlots", &LevelProgressBar::CategorizeSlots) &&
                         engine::ui::RegisterOperation("DisableProgressBar", &LevelProgressBar::DisableProgressBar);
}  // namespace

void LevelProgressBar::CategorizeSlots() {
  (void)kOperations;
  if (_levelIcons.empty()) {
    Services::Log::Log::Error("LevelProgressBar: no level icons; the bar stays hidden");
    DisableProgressBar();
    return;
  }
  if (auto* bar = _progressBar.Get()) bar->SetActive(true);
  const auto count = static_cast<int64_t>(_levelIcons.size());
  int64_t index = engine::Preferences::GetInt(MapIndexKey, 0) % count;
  // The remainder of a negative number is negative in C++. With 5 icons, -2 becomes 3 with 4 next,
  // while 7 becomes 2 with 3 next.
  if (index < 0) index += count;
  if (auto* current = _currentLevelIcon.Get()) current->SetSprite(_levelIcons[static_cast<size_t>(index)]);
  if (auto* next = _nextLevelIcon.Get()) next->SetSprite(_levelIcons[static_cast<size_t>((index + 1) % count)]);
}

void LevelProgressBar::DisableProgressBar() {
  if (auto* bar = _progressBar.Get()) bar->SetActive(false);
}

}  // namespace _1CodeBase::Misc
