// "EnchantmentBooks_Canvas": the books screen's root.
#include "1CodeBase/UI/EnchantmentBooksUI/EnchantmentBooksCanvas.h"
#include "Assets/Screens/ScreenBuilders.h"
#include "Assets/Screens/StandInScreens.h"

namespace Assets::Screens {

// The root carries the canvas component alone, with no children added here. Moving root into the
// template passes on ownership, so it must be the last use.
std::shared_ptr<engine::Asset> EnchantmentBooksCanvasStandIn() {
  auto root = std::make_unique<engine::SceneObject>("EnchantmentBooks_Canvas");
  MakeScreenRoot(*root, 15);
  root->AddComponent<_1CodeBase::UI::EnchantmentBooksUI::EnchantmentBooksCanvas>();
  return std::make_shared<engine::ObjectTemplate>(std::move(root));
}

}  // namespace Assets::Screens
