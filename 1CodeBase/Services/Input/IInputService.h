#pragma once
#include "1CodeBase/Services/IService.h"

namespace _1CodeBase::Services::Input {

class IInputService : public IService {};

}  // namespace _1CodeBase::Services::Input
