#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "1CodeBase/UI/LevelUI/LevelIconUI.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Subscription.h"
#include "engine/ui/ScrollRect.h"

namespace _1CodeBase::Infrastructure::Factories {
class IGameFactory;
}
namespace _1CodeBase::GameLogic::LevelLogic {
class LevelManager;
}

namespace _1CodeBase::UI::LevelUI {

// The level path of the menu screen: a window of icons with the current level marked, boss runs
// flagged, redrawn each time the next level has been loaded.
class LevelsListUI : public engine::Component {
 public:
  static constexpr int MinIcons = 5;

  engine::Ref<engine::ui::ScrollRect> _scrollRect;
  engine::Ref<engine::ui::RectTransform> _contentPanel;
  std::vector<engine::Ref<LevelIconUI>> _levelIcons;
  std::shared_ptr<engine::Sprite> _completedLevelIcon;
  std::shared_ptr<engine::Sprite> _currentLevelIcon;
  std::shared_ptr<engine::Sprite> _nextLevelIcon;

  LevelsListUI();
  ~LevelsListUI() override;
  LevelsListUI(const LevelsListUI& other);

  void Construct(Infrastructure::Factories::IGameFactory& gameFactory);
  void UpdateLevelIcons(int32_t currentLevelIndex);

 protected:
  void OnWake() override;
  void OnDestroyed() override { _levelIndexLoaded.Reset(); }

 private:
  void DisableCurrentLevelPointer(int i);
  void DisableLevelIconGlow(int i);
  void DisableLevelIcons(int i);
  void EnableCurrentLevelPointerAnimation(engine::ui::RectTransform& currentLevelPointer, int i);
  void EnableLevelIconGlowAnimation(int i);
  void SetBossIconSprite(LevelIconUI& icon, int levelNumber);
  void ScrollToCurrentLevel(int currentLevelIndex);
  LevelIconUI* Icon(int i) const;

  engine::Ref<GameLogic::LevelLogic::LevelManager> _levelManager;
  // Where each pointer rests, so that a new bob never starts from where the last one stopped.
  std::vector<float> _pointerRestY;
  engine::Subscription _levelIndexLoaded;
};

}  // namespace _1CodeBase::UI::LevelUI
