#pragma once
#include "1CodeBase/Services/IService.h"

namespace _1CodeBase::Services::Ads {

class IAdsService : public IService {};

}  // namespace _1CodeBase::Services::Ads
