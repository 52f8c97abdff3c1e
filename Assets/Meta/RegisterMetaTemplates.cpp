#include "1CodeBase/Infrastructure/AssetManagement/AssetAddress.h"
#include "Assets/Look/Palette.h"
#include "Assets/Meta/MetaTemplates.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/Sprite.h"

namespace Assets::Meta {

void RegisterMetaTemplates() {
  using _1CodeBase::Infrastructure::AssetManagement::AssetAddress;
  auto& catalogue = engine::AssetCatalogue::Instance();
  catalogue.Register<engine::ObjectTemplate>(AssetAddress::MetaLayerPath, [] { return MetaLayerTemplate(); });
  catalogue.Register<engine::ObjectTemplate>(AssetAddress::MetaLayerCanvas, [] { return MetaLayerCanvasTemplate(); });
  catalogue.Register<engine::ObjectTemplate>(AssetAddress::EnchantmentBooksCanvas, [] { return EnchantmentBooksCanvasTemplate(); });
  catalogue.Register<engine::ObjectTemplate>(AssetAddress::DailyCalendarCanvas, [] { return DailyCalendarCanvasTemplate(); });
  // The books' icons by their effect, as the book configurations name them (the equipped one
  // shows beside the table's sword, every one on its card), and the picture of a locked book.
  struct Icon {
    const char* key;
    glm::vec4 color;
    const char* glyph;
  };
  for (const Icon& icon : {Icon{"BookIcon_Income", Look::Palette::Coin, "$"},
                           Icon{"BookIcon_Damage", Look::Palette::Danger, "\xE2\x9A\x94"},
                           Icon{"BookIcon_Health", Look::Palette::BarFill, "\xE2\x99\xA5"},
                           Icon{"BookIcon_Locked", Look::Palette::ButtonDisabled, "?"}})
    catalogue.Register<engine::Sprite>(icon.key, [icon] {
      return std::make_shared<engine::Sprite>(engine::Sprite::Shape::RoundedRectangle, icon.color, 64, 64, icon.glyph);
    });
}

}  // namespace Assets::Meta
