#pragma once
#include <stdexcept>

namespace engine::di {

// Everything the container refuses: unbound or ambiguous types, cycles, missing templates.
class ContainerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine::di
