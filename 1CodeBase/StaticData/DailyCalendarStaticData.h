#pragma once
#include "engine/core/Asset.h"

namespace _1CodeBase::StaticData {

// No fields: the calendar's cells are defined on its screen.
class DailyCalendarStaticData : public engine::Asset {};

}  // namespace _1CodeBase::StaticData
