#pragma once
// Sizes its own rectangle to what its layout elements need (minimum or preferred), per axis.
#include "engine/ui/Layout.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class ContentSizeFitter : public UiBehaviour, public ILayoutSelfController {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  FitMode HorizontalFit() const { return _fit[0]; }
  void SetHorizontalFit(FitMode mode);
  FitMode VerticalFit() const { return _fit[1]; }
  void SetVerticalFit(FitMode mode);

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }

 protected:
  void OnEnabled() override { SetDirty(); }
  void OnDisabled() override { SetDirty(); }

 private:
  void Fit(int axis);
  void SetDirty();

  FitMode _fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

// Explicit layout sizes for its rectangle (a value below 0 leaves that one to the others), and
// a way out of a group's layout.
class LayoutElement : public UiBehaviour, public ILayoutElement {
 public:
  bool IgnoreLayout() const override { return _ignoreLayout; }
  void SetIgnoreLayout(bool value);
  float MinWidth() const override { return _values[0]; }
  void SetMinWidth(float v) { Set(0, v); }
  float MinHeight() const override { return _values[1]; }
  void SetMinHeight(float v) { Set(1, v); }
  float PreferredWidth() const override { return _values[2]; }
  void SetPreferredWidth(float v) { Set(2, v); }
  float PreferredHeight() const override { return _values[3]; }
  void SetPreferredHeight(float v) { Set(3, v); }
  float FlexibleWidth() const override { return _values[4]; }
  void SetFlexibleWidth(float v) { Set(4, v); }
  float FlexibleHeight() const override { return _values[5]; }
  void SetFlexibleHeight(float v) { Set(5, v); }
  int LayoutPriority() const override { return _priority; }
  void SetLayoutPriority(int priority);

 protected:
  void OnEnabled() override { SetDirty(); }
  void OnDisabled() override { SetDirty(); }

 private:
  void Set(int index, float value);
  void SetDirty();

  bool _ignoreLayout = false;
  float _values[6] = {-1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f};
  int _priority = 1;
};

}  // namespace engine::ui
