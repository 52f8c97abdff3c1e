#pragma once
#include "1CodeBase/Services/Input/IInputService.h"

namespace _1CodeBase::Services::Input {

// The touch input maps come with the input work.
class InputService : public IInputService {};

}  // namespace _1CodeBase::Services::Input
