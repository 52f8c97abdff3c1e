#pragma once
#include "1CodeBase/Services/IService.h"

namespace _1CodeBase::Services::StaticData {

class IStaticDataService : public IService {};

}  // namespace _1CodeBase::Services::StaticData
