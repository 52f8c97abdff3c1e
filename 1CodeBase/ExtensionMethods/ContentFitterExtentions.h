#pragma once
#include "engine/ui/RectTransform.h"

namespace _1CodeBase::ExtensionMethods {

// Lays out a screen subtree bottom-up, children before parents, so that content-size fitters see
// their children's final sizes. Inactive objects and everything under them are left alone.
class ContentFitterExtentions {
 public:
  ContentFitterExtentions() = delete;

  static void RefreshContentFitters(engine::ui::RectTransform* transform);

 private:
  static void RefreshContentFitter(engine::ui::RectTransform* transform);
};

}  // namespace _1CodeBase::ExtensionMethods
