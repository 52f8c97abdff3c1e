/*
 * Opens the meta layer on its highest unlocked cage and swaps the button that leads into it for
 * the home button; leaving swaps them back. Enter stores the meta layer and its screen, and Exit
 * uses them without another check, so it may only follow an Enter that finished.
 */
#include "1CodeBase/Infrastructure/StateManagement/States/MetaLayerState.h"

#include "1CodeBase/GameLogic/MetaLayerLogic/MetaLayer.h"
#include "1CodeBase/Infrastructure/StateManagement/States/Required.h"
#include "1CodeBase/Services/Log/Log.h"
#include "1CodeBase/UI/MetaLayerUI/MetaLayerCanvas.h"

namespace _1CodeBase::Infrastructure::StateManagement::States {

namespace {
void SetActive(engine::SceneObject* object, bool active) {
  if (object) object->SetActive(active);
}
void SetActive(engine::ui::Button* button, bool active) {
  if (button) button->Object().SetActive(active);
}
}  // namespace

engine::Task<> MetaLayerState::Enter() {
  Services::Log::Log::Info("Entered MetaLayerState");
  _metaLayer = &Required(_gameFactory.MetaLayer(), "meta layer");
  _metaLayer->Object().SetActive(true);
  _metaLayer->SetShownCageIndex(_metaLayer->MaxUnlockedCageIndex());
  _metaLayerCanvas = &Required(_uiFactory.MetaLayerCanvas(), "meta-layer screen");
  _metaLayerCanvas->SetActive(true);
  // Throws if the screen lacks this component, before any button is touched.
  auto* canvas = &Required(_metaLayerCanvas->GetComponent<_1CodeBase::UI::MetaLayerUI::MetaLayerCanvas>(), "meta-layer screen's root");
  SetActive(canvas->HomeButton(), true);
  SetActive(canvas->MetaLayerButton(), false);
  // Comes after the buttons are set, so listeners see the finished screen.
  OnEntered.Raise();
  co_return;
}

// The screen itself stays on.
engine::Task<> MetaLayerState::Exit() {
  Services::Log::Log::Info("Exited MetaLayerState");
  _metaLayer->Object().SetActive(false);
  auto* canvas = _metaLayerCanvas->GetComponent<_1CodeBase::UI::MetaLayerUI::MetaLayerCanvas>();
  SetActive(canvas->HomeButton(), false);
  SetActive(canvas->MetaLayerButton(), true);
  // Enter does not show the two cage buttons, but they must not remain on a screen that stays
  // visible.
  SetActive(canvas->NextCageButton(), false);
  SetActive(canvas->PreviousCageButton(), false);
  OnExited.Raise();
  co_return;
}

}  // namespace _1CodeBase::Infrastructure::StateManagement::States
