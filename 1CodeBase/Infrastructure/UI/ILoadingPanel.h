/*
 * Lets callers show or hide the loading screen without its component.
 */
#pragma once

namespace _1CodeBase::Infrastructure::UI {

class ILoadingPanel {
 public:
  virtual ~ILoadingPanel() = default;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

}  // namespace _1CodeBase::Infrastructure::UI
