/*
 * An empty interface whose virtual destructor allows deletion through a base pointer.
 */
#pragma once

namespace _1CodeBase::UI {

class IUIRoot {
 public:
  virtual ~IUIRoot() = default;
};

}  // namespace _1CodeBase::UI
