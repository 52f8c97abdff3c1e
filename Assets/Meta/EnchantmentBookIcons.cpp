// The books' pictures, by the keys their configurations name: one per effect for an owned (or
// completed) book, and one for a locked book.
#include "Assets/Look/Palette.h"
#include "Assets/Meta/MetaTemplates.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/Sprite.h"

namespace Assets::Meta {

void RegisterEnchantmentBookIcons() {
  struct Icon {
    const char* key;
    glm::vec4 colour;
    const char* glyph;
  };
  static const Icon icons[] = {
      {"EnchantmentBookIcons/Income", Look::Palette::Coin, "$"},
      {"EnchantmentBookIcons/Damage", Look::Palette::Danger, "\u2694"},
      {"EnchantmentBookIcons/Health", Look::Palette::Button, "\u2665"},
      {"EnchantmentBookIcons/Locked", Look::Palette::ButtonDisabled, "?"},
  };
  auto& catalogue = engine::AssetCatalogue::Instance();
  for (const Icon& icon : icons)
    catalogue.Register<engine::Sprite>(icon.key, [icon] {
      return std::make_shared<engine::Sprite>(engine::Sprite::Shape::RoundedRectangle, icon.colour, 64, 64, icon.glyph);
    });
}

}  // namespace Assets::Meta
