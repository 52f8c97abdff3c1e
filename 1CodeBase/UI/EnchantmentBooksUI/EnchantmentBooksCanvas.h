#pragma once
#include "engine/core/Component.h"

namespace _1CodeBase::Infrastructure::Factories {
class IGameFactory;
}
namespace _1CodeBase::Services::Ads {
class IAdsService;
}
namespace _1CodeBase::GameLogic::EnchantmentBooksLogic {
class EnchantmentBooks;
}

namespace _1CodeBase::UI::EnchantmentBooksUI {

// The books screen's root; its cards and panel come with the books screen.
class EnchantmentBooksCanvas : public engine::Component {
 public:
  void Construct(GameLogic::EnchantmentBooksLogic::EnchantmentBooks&, _1CodeBase::Services::Ads::IAdsService&,
                 Infrastructure::Factories::IGameFactory&) {}
};

}  // namespace _1CodeBase::UI::EnchantmentBooksUI
