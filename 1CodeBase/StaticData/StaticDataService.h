#pragma once
#include "1CodeBase/Services/StaticData/IStaticDataService.h"

namespace _1CodeBase::StaticData {

// Loads the configuration assets once; the assets come with the configuration work.
class StaticDataService : public Services::StaticData::IStaticDataService {};

}  // namespace _1CodeBase::StaticData
