#pragma once
#include "1CodeBase/Services/IService.h"

namespace _1CodeBase::Services::SaveLoad {

class ISaveLoadService : public IService {};

}  // namespace _1CodeBase::Services::SaveLoad
