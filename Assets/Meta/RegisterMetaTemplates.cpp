#include "1CodeBase/Infrastructure/AssetManagement/AssetAddress.h"
#include "Assets/Meta/MetaTemplates.h"
#include "engine/assets/AssetCatalogue.h"

namespace Assets::Meta {

void RegisterMetaTemplates() {
  using _1CodeBase::Infrastructure::AssetManagement::AssetAddress;
  auto& catalogue = engine::AssetCatalogue::Instance();
  catalogue.Register<engine::ObjectTemplate>(AssetAddress::MetaLayerPath, [] { return MetaLayerTemplate(); });
  catalogue.Register<engine::ObjectTemplate>(AssetAddress::MetaLayerCanvas, [] { return MetaLayerCanvasTemplate(); });
  catalogue.Register<engine::ObjectTemplate>(AssetAddress::EnchantmentBooksCanvas, [] { return EnchantmentBooksCanvasTemplate(); });
  catalogue.Register<engine::ObjectTemplate>(AssetAddress::DailyCalendarCanvas, [] { return DailyCalendarCanvasTemplate(); });
}

}  // namespace Assets::Meta
