#pragma once
#include <stdexcept>
#include <string>

namespace _1CodeBase::Infrastructure::StateManagement::States {

// A factory getter that answers nothing (the world or a screen not built) fails the transition.
template <typename T>
T& Required(T* object, const char* what) {
  if (!object) throw std::runtime_error(std::string("The ") + what + " is not built");
  return *object;
}

}  // namespace _1CodeBase::Infrastructure::StateManagement::States
