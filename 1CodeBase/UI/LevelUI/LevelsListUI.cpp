/*
 * Redraws a strip of level icons each time the level index has been loaded. A redraw stops the
 * running animations and hides the markers on all icons, then numbers the icons, marks the current
 * one and scrolls to it. Up to index 4 the marker walks along the strip; beyond that it stays in
 * place and the numbers move instead. OnWake records the resting heights of the pointers for the
 * animations, and the level manager from Construct feeds the boss marks.
 */
#include "1CodeBase/UI/LevelUI/LevelsListUI.h"

#include <algorithm>

#include <fmt/format.h>

#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/Infrastructure/Factories/IGameFactory.h"
#include "1CodeBase/Services/Log/Log.h"
#include "engine/tween/Tween.h"

namespace _1CodeBase::UI::LevelUI {
namespace {

constexpr float kPointerBob = 15.0f;
// Length of one direction only: with the yoyo loop, a full swing up and down takes one second.
constexpr float kAnimationSeconds = 0.5f;
// The icon position at which the current level stays once the path starts to slide; positions 0 to
// 3 then show completed levels.
constexpr int kWindowEnd = 4;

}  // namespace

LevelsListUI::LevelsListUI() = default;
LevelsListUI::~LevelsListUI() = default;

// The resting heights, the level manager and the subscription are not copied. The copy gets them
// from its own OnWake and Construct.
LevelsListUI::LevelsListUI(const LevelsListUI& other)
    : engine::Component(other),
      _scrollRect(other._scrollRect),
      _contentPanel(other._contentPanel),
      _levelIcons(other._levelIcons),
      _completedLevelIcon(other._completedLevelIcon),
      _currentLevelIcon(other._currentLevelIcon),
      _nextLevelIcon(other._nextLevelIcon) {}

void LevelsListUI::Construct(Infrastructure::Factories::IGameFactory& gameFactory) {
  _levelManager = gameFactory.LevelManager();
}

void LevelsListUI::OnWake() {
  if (static_cast<int>(_levelIcons.size()) < MinIcons)
    Services::Log::Log::Error(
        fmt::format("LevelsListUI needs at least {0} level icons, has {1}", MinIcons, _levelIcons.size()));
  // Read before this component starts any bobbing. A missing icon or pointer still adds an entry,
  // so that an index here matches the same index in _levelIcons.
  _pointerRestY.clear();
  for (auto& ref : _levelIcons) {
    auto* icon = ref.Get();
    auto* pointer = icon ? icon->CurrentLevelPointer.Get() : nullptr;
    _pointerRestY.push_back(pointer ? pointer->AnchoredPosition().y : 0.0f);
  }
  _levelIndexLoaded =
      GameLogic::LevelLogic::LevelManager::OnLevelIndexLoaded.Subscribe([this](int32_t c) { UpdateLevelIcons(c); });
}

// Gives null for an index outside the list as well as for an unset reference, so callers need only
// one test.
LevelIconUI* LevelsListUI::Icon(int i) const {
  return i >= 0 && i < static_cast<int>(_levelIcons.size()) ? _levelIcons[i].Get() : nullptr;
}

void LevelsListUI::UpdateLevelIcons(int32_t currentLevelIndex) {
  const int n = static_cast<int>(_levelIcons.size());
  for (int i = 0; i < n; ++i) {
    // All icons are cleared, because the last redraw may have marked a different one.
    DisableCurrentLevelPointer(i);
    DisableLevelIconGlow(i);
    DisableLevelIcons(i);
  }
  // Without the whole window of icons the current one may not exist: the path stays blank.
  if (n < MinIcons) return;
  const int c = std::max(currentLevelIndex, 0);
  const bool early = c <= kWindowEnd;
  const int current = early ? c : kWindowEnd;
  for (int i = 0; i < n; ++i) {
    auto* icon = Icon(i);
    if (!icon) continue;
    // The current icon shows index + 1 in both cases. Index 2 is early: the numbers run 1, 2, 3
    // and so on, and icon 2 shows 3. Index 7 is not: icon i shows 7 - 3 + i, so five icons read 4
    // to 8 and the current icon 4 shows 8.
    const int number = early ? i + 1 : c - 3 + i;
    if (auto* text = icon->LevelIndex.Get()) text->SetText(fmt::format("{0}", number));
    if (auto* image = icon->LevelIcon.Get())
      image->SetSprite(i < current ? _completedLevelIcon : i == current ? _currentLevelIcon : _nextLevelIcon);
    if (i == current) {
      if (auto* pointer = icon->CurrentLevelPointer.Get()) EnableCurrentLevelPointerAnimation(*pointer, i);
      EnableLevelIconGlowAnimation(i);
    }
    SetBossIconSprite(*icon, i);
  }
  ScrollToCurrentLevel(current);
}

void LevelsListUI::DisableCurrentLevelPointer(int i) {
  auto* icon = Icon(i);
  auto* pointer = icon ? icon->CurrentLevelPointer.Get() : nullptr;
  if (!pointer) return;
  // The bob never ends by itself, so it is killed before the height is put back; otherwise its
  // next step would overwrite the height.
  engine::Tween::Kill(*pointer);
  if (i < static_cast<int>(_pointerRestY.size()))
    pointer->SetAnchoredPosition({pointer->AnchoredPosition().x, _pointerRestY[i]});
  pointer->Object().SetActive(false);
}

void LevelsListUI::DisableLevelIconGlow(int i) {
  auto* icon = Icon(i);
  auto* glow = icon ? icon->LevelIconGlow.Get() : nullptr;
  if (!glow) return;
  // The fade is registered on the image and not on the glow object, so the image is the target to
  // kill.
  if (auto* image = glow->GetComponent<engine::ui::Image>()) engine::Tween::Kill(*image);
  glow->SetActive(false);
}

void LevelsListUI::DisableLevelIcons(int i) {
  auto* icon = Icon(i);
  if (!icon) return;
  if (auto* bonus = icon->BonusLevelIcon.Get()) bonus->SetActive(false);
  if (auto* boss = icon->BossLevelIcon.Get()) boss->SetActive(false);
}

void LevelsListUI::EnableCurrentLevelPointerAnimation(engine::ui::RectTransform& currentLevelPointer, int i) {
  currentLevelPointer.Object().SetActive(true);
  auto* p = &currentLevelPointer;
  const float rest = i < static_cast<int>(_pointerRestY.size()) ? _pointerRestY[i] : p->AnchoredPosition().y;
  p->SetAnchoredPosition({p->AnchoredPosition().x, rest});
  // Swings between the resting height and 15 above it without end. Passing the pointer as the
  // target is what lets DisableCurrentLevelPointer find and stop the tween.
  engine::Tween::To(
      *p, [p] { return p->AnchoredPosition().y; }, [p](float y) { p->SetAnchoredPosition({p->AnchoredPosition().x, y}); },
      rest + kPointerBob, kAnimationSeconds)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetEase(engine::Ease::InOutSine);
}

void LevelsListUI::EnableLevelIconGlowAnimation(int i) {
  auto* icon = Icon(i);
  auto* glow = icon ? icon->LevelIconGlow.Get() : nullptr;
  if (!glow) return;
  glow->SetActive(true);
  auto* image = glow->GetComponent<engine::ui::Image>();
  if (!image) return;
  // A fade that was stopped midway leaves a partial alpha behind, so each new one starts from full
  // opacity.
  image->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
  engine::Tween::To(
      *image, [image] { return image->Alpha(); }, [image](float a) { image->SetAlpha(a); }, 0.0f, kAnimationSeconds)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetEase(engine::Ease::InOutSine);
}

// Despite its name, levelNumber receives the icon's position in the strip and not the number shown
// on it.
void LevelsListUI::SetBossIconSprite(LevelIconUI& icon, int levelNumber) {
  auto* manager = _levelManager.Get();
  auto* mark = icon.BossLevelIcon.Get();
  if (!mark) return;
  const int r = manager ? manager->CurrentStageRunsCompleted() : 0;
  const int c = manager ? manager->CurrentLevelIndex() : 0;
  // The current icon sits at min(c, 4), so its v equals r, and each step to the right adds one.
  // With r = 6 and c = 9, icon 4 gives 6 and icon 3 gives 5, so icon 3 gets the purple mark.
  const int v = levelNumber + r - std::min(c, kWindowEnd);
  // Zero is excluded by its own test, since it would pass as a multiple of 5.
  if (v == 0 || v % 5 != 0) {
    mark->SetActive(false);
    return;
  }
  if (auto* image = mark->GetComponent<engine::ui::Image>())
    image->SetSprite(v % 10 == 0 ? icon.OrangeBossLevelSprite : icon.PurpleBossLevelSprite);
  mark->SetActive(true);
}

void LevelsListUI::ScrollToCurrentLevel(int currentLevelIndex) {
  auto* content = _contentPanel.Get();
  auto* icon = Icon(currentLevelIndex);
  auto* scroll = _scrollRect.Get();
  if (!content || !icon || !scroll) return;
  // A scroll rect without a separate viewport is used as its own viewport.
  auto* viewport = scroll->Viewport() ? scroll->Viewport() : engine::ui::RectTransform::Of(scroll->Object());
  if (!viewport) return;
  viewport->Sync();
  if (auto* rect = engine::ui::RectTransform::Of(icon->Object())) rect->Sync();
  const glm::vec3 view = viewport->LocalPosition();
  const glm::vec3 target = icon->GetTransform().LocalPosition();
  // Moves the content against the icon's offset: with the viewport at y = 0 and the icon at y =
  // 300, the content goes to y = -300. The x position follows the viewport.
  content->SetLocalPosition({view.x, -(view.y + target.y), 0.0f});
}

}  // namespace _1CodeBase::UI::LevelUI
