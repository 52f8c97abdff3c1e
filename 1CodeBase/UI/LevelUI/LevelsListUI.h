#pragma once
#include "engine/core/Component.h"

namespace _1CodeBase::Infrastructure::Factories {
class IGameFactory;
}

namespace _1CodeBase::UI::LevelUI {

// The level path's list of levels; its icons come with the level path.
class LevelsListUI : public engine::Component {
 public:
  void Construct(Infrastructure::Factories::IGameFactory&) {}
};

}  // namespace _1CodeBase::UI::LevelUI
