#pragma once
// Alpha, interactability and pointer blocking for a whole branch of a screen. Groups combine
// down the hierarchy (alphas multiply, a false flag wins) until a group that ignores its parents.
#include "engine/ui/UiBehaviour.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

class CanvasGroup : public UiBehaviour {
 public:
  float Alpha() const { return _alpha; }
  void SetAlpha(float alpha) { _alpha = alpha; }
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool value) { _interactable = value; }
  bool BlocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }
  bool IgnoreParentGroups() const { return _ignoreParentGroups; }
  void SetIgnoreParentGroups(bool value) { _ignoreParentGroups = value; }

  // The combined values for an object, from the enabled groups on it and above it.
  static float EffectiveAlpha(const SceneObject& object);
  static bool AllowsInteraction(const SceneObject& object);
  static bool AllowsRaycasts(const SceneObject& object);

 private:
  float _alpha = 1.0f;
  bool _interactable = true;
  bool _blocksRaycasts = true;
  bool _ignoreParentGroups = false;
};

}  // namespace engine::ui
