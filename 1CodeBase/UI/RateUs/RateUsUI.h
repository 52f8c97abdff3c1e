#pragma once
#include "engine/core/Component.h"

namespace _1CodeBase::Infrastructure::Factories {
class IGameFactory;
}

namespace _1CodeBase::UI::RateUs {

// The rate-us prompt; its offer and the review flow come with the prompt.
class RateUsUI : public engine::Component {
 public:
  void Construct(Infrastructure::Factories::IGameFactory&) {}
};

}  // namespace _1CodeBase::UI::RateUs
