/*
 * Combines the enabled groups from an object upwards into one alpha or flag, through a shared walk
 * that the callback can end early.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"

namespace engine::ui {
namespace {
template <class Fn>
void ForEachGroup(const SceneObject& object, Fn&& fn) {
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    for (auto* group : o->GetComponents<CanvasGroup>()) {
      if (!group->Enabled()) continue;
      // The callback runs first, so a group ignoring its parents still counts itself.
      if (!fn(*group) || group->IgnoreParentGroups()) return;
    }
  }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const SceneObject& object) {
  float alpha = 1.0f;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    alpha *= g.Alpha();
    return true;
  });
  return alpha;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
  bool allowed = true;
  // The assignment's value is returned, so the first false ends the walk.
  ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.Interactable(); });
  return allowed;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& object) {
  bool allowed = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.BlocksRaycasts(); });
  return allowed;
}

}  // namespace engine::ui
