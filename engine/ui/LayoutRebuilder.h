#pragma once
// Layout rebuilds. A change that can move or resize laid-out elements marks its layout root
// (the topmost rectangle of an unbroken chain of layout groups above it, or itself when it
// carries a fitter); dirty roots are rebuilt at the start of the render phase (after tweens
// and the late frame) and before pointer events are handled, so hit tests and drawing always
// see a current layout. A root marked by its own rebuild is not rebuilt again for it.
namespace engine::ui {

class RectTransform;

class LayoutRebuilder {
 public:
  // Lays out rect and the layout-controlled chain under it now: sizes horizontally (children
  // before parents), then positions and sizes horizontally (parents before children), then the
  // same vertically.
  static void ForceRebuildLayoutImmediate(RectTransform& rect);
  static void MarkLayoutForRebuild(RectTransform& rect);
  static void RebuildDirty();
  static bool HasDirty();
  // Forgets every mark (tests between cases).
  static void Clear();
};

}  // namespace engine::ui
