#pragma once
#include "1CodeBase/Services/IService.h"

namespace _1CodeBase::UI::Services::Factory {

class IUIFactory : public _1CodeBase::Services::IService {};

}  // namespace _1CodeBase::UI::Services::Factory
