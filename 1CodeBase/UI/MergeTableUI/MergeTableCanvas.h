/*
 * Declares a canvas component whose screen objects are wired from outside, while its factory,
 * canvas and event subscriptions stay private. It also names the two sort orders the canvas uses,
 * 10 at rest and 40 with a popup open. At 40 it draws above the screens numbered between them,
 * such as the coins at 31.
 */
#pragma once
#include "1CodeBase/UI/SortingOrders.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/ui/Canvas.h"

namespace _1CodeBase::Infrastructure::Factories {
class IGameFactory;
}

namespace _1CodeBase::UI::MergeTableUI {

// The merge-table screen's root: the buttons that appear with progress, and the sort order
// while a popup of it is open.
class MergeTableCanvas : public engine::Component {
 public:
  static constexpr int kPopupSortingOrder = SortingOrder::MergeTablePopup;
  static constexpr int kDefaultSortingOrder = SortingOrder::MergeTable;

  MergeTableCanvas() = default;
  // Copies only the four object references. The factory pointer starts null and the canvas and
  // both subscriptions start empty, so a copy does not share its source's listeners.
  MergeTableCanvas(const MergeTableCanvas& other)
      : engine::Component(other),
        _homeButton(other._homeButton),
        _autoMergeButton(other._autoMergeButton),
        _autoMergeCount(other._autoMergeCount),
        _spinWheelPopup(other._spinWheelPopup) {}

  engine::Ref<engine::SceneObject> _homeButton;
  engine::Ref<engine::SceneObject> _autoMergeButton;
  engine::Ref<engine::SceneObject> _autoMergeCount;
  engine::Ref<engine::SceneObject> _spinWheelPopup;

  void Construct(Infrastructure::Factories::IGameFactory& gameFactory);
  void SetDefaultSortingOrder();

 private:
  void OnMysteryBoxPopped();
  void OnLevelFinishPanelHidden();

  Infrastructure::Factories::IGameFactory* _gameFactory = nullptr;
  engine::Ref<engine::ui::Canvas> _canvas;
  engine::Subscription _mysteryBox;
  engine::Subscription _panelHidden;
};

}  // namespace _1CodeBase::UI::MergeTableUI
