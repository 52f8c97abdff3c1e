#pragma once
#include <memory>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace _1CodeBase::Misc {

// The current and next icons of the level map, picked by a stored map index.
class LevelProgressBar : public engine::Component {
 public:
  static constexpr const char* MapIndexKey = "CurrentInfiniteLevelMapIndex";

  // Shows the bar with the icons of the stored index. An index outside the list wraps around it;
  // with no icons at all the bar stays hidden.
  void CategorizeSlots();
  void DisableProgressBar();

  engine::Ref<engine::SceneObject> _progressBar;
  std::vector<std::shared_ptr<engine::Sprite>> _levelIcons;
  engine::Ref<engine::ui::Image> _currentLevelIcon;
  engine::Ref<engine::ui::Image> _nextLevelIcon;
};

}  // namespace _1CodeBase::Misc
