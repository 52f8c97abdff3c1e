/*
 * Holds the parts of one icon on the level path and has no behaviour of its own; LevelsListUI
 * switches, recolours and animates the objects behind these references.
 */
#pragma once
#include <memory>

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace _1CodeBase::UI::LevelUI {

// One icon of the level path; the path sets its parts.
class LevelIconUI : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> LevelIndex;
  engine::Ref<engine::ui::Image> LevelIcon;
  engine::Ref<engine::SceneObject> LevelIconGlow;
  engine::Ref<engine::SceneObject> ConnectionImageAfter;
  engine::Ref<engine::ui::RectTransform> CurrentLevelPointer;
  engine::Ref<engine::SceneObject> BossLevelIcon;
  // Used for a boss count divisible by 5 but not by 10, the orange one for a count divisible by
  // 10: 5 and 15 are purple, 10 and 20 orange.
  std::shared_ptr<engine::Sprite> PurpleBossLevelSprite;
  std::shared_ptr<engine::Sprite> OrangeBossLevelSprite;
  engine::Ref<engine::SceneObject> BonusLevelIcon;
};

}  // namespace _1CodeBase::UI::LevelUI
