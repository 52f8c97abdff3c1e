/*
 * Walks a UI tree recursively and recomputes each active node after its children: first its layout
 * group, then its size fitter.
 */
#include "1CodeBase/ExtensionMethods/ContentFitterExtentions.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"

namespace _1CodeBase::ExtensionMethods {

void ContentFitterExtentions::RefreshContentFitters(engine::ui::RectTransform* transform) {
  RefreshContentFitter(transform);
}

void ContentFitterExtentions::RefreshContentFitter(engine::ui::RectTransform* transform) {
  // A child that is not a RectTransform arrives here as null from the cast below, so its whole
  // subtree is skipped.
  if (!transform || !transform->Object().ActiveSelf()) return;
  for (int i = 0; i < transform->ChildCount(); ++i)
    RefreshContentFitter(dynamic_cast<engine::ui::RectTransform*>(&transform->GetChild(i)));
  auto& object = transform->Object();
  if (auto* group = object.GetComponent<engine::ui::LayoutGroup>()) {
    // Fresh inputs first: the children may have just changed size.
    group->CalculateLayoutInputHorizontal();
    group->SetLayoutHorizontal();
    // The widths are already applied here, so a height that depends on the width is computed from
    // the new one.
    group->CalculateLayoutInputVertical();
    group->SetLayoutVertical();
  }
  if (object.GetComponent<engine::ui::ContentSizeFitter>()) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*transform);
}

}  // namespace _1CodeBase::ExtensionMethods
