#include "1CodeBase/Infrastructure/AssetManagement/AssetAddress.h"
#include "Assets/Meta/MetaTemplates.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/physics/Layers.h"

#include <functional>

namespace Assets::Meta {

namespace {
// Every screen element on the "UI" layer, whatever its builder made it.
std::shared_ptr<engine::ObjectTemplate> OnUiLayer(std::shared_ptr<engine::ObjectTemplate> screen) {
  std::function<void(engine::SceneObject&)> walk = [&](engine::SceneObject& o) {
    o.SetLayer(engine::Layers::kUi);
    for (auto& child : o.Children()) walk(*child);
  };
  walk(screen->Root());
  return screen;
}
}  // namespace

void RegisterMetaTemplates() {
  using _1CodeBase::Infrastructure::AssetManagement::AssetAddress;
  auto& catalogue = engine::AssetCatalogue::Instance();
  catalogue.Register<engine::ObjectTemplate>(AssetAddress::MetaLayerPath, [] { return MetaLayerTemplate(); });
  catalogue.Register<engine::ObjectTemplate>(AssetAddress::MetaLayerCanvas, [] { return OnUiLayer(MetaLayerCanvasTemplate()); });
  catalogue.Register<engine::ObjectTemplate>(AssetAddress::EnchantmentBooksCanvas,
                                             [] { return OnUiLayer(EnchantmentBooksCanvasTemplate()); });
  catalogue.Register<engine::ObjectTemplate>(AssetAddress::DailyCalendarCanvas, [] { return OnUiLayer(DailyCalendarCanvasTemplate()); });
  RegisterEnchantmentBookIcons();
}

}  // namespace Assets::Meta
