#pragma once
// The templates of the meta progression: the row of cages, its screen, the books screen with its
// cards, the daily calendar, the reward-wheel popup and the rate-us panel.
#include <memory>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/SceneObject.h"

namespace Assets::Meta {

// Catalogue keys "MetaLayer", "MetaLayer_Canvas", "EnchantmentBooks_Canvas", "DailyCalendar_Canvas".
void RegisterMetaTemplates();

std::shared_ptr<engine::ObjectTemplate> MetaLayerTemplate();
std::shared_ptr<engine::ObjectTemplate> CageTemplate();
std::shared_ptr<engine::ObjectTemplate> MetaLayerCanvasTemplate();
std::shared_ptr<engine::ObjectTemplate> EnchantmentBooksCanvasTemplate();
std::shared_ptr<engine::ObjectTemplate> EnchantmentBookCardTemplate(int rarity);
std::shared_ptr<engine::ObjectTemplate> DailyCalendarCanvasTemplate();

// The wheel popup, switched off, for the merge-table screen to hold; and a canvas holding only it.
engine::SceneObject& BuildSpinWheelPopup(engine::SceneObject& parent);
std::shared_ptr<engine::ObjectTemplate> SpinWheelPopupCanvasTemplate();

// The rate-us panel of the tutorial screen: the prompt on the canvas root and the panel that
// carries the SDK's rate popup (switched off); and a canvas holding only it.
engine::SceneObject& BuildRateUsPanel(engine::SceneObject& canvasRoot);
std::shared_ptr<engine::ObjectTemplate> RateUsCanvasTemplate();

}  // namespace Assets::Meta
