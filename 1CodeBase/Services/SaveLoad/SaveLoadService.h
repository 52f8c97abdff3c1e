#pragma once
#include "1CodeBase/Services/SaveLoad/ISaveLoadService.h"

namespace _1CodeBase::Services::SaveLoad {

// The save records and their loads and saves come with the storage work.
class SaveLoadService : public ISaveLoadService {};

}  // namespace _1CodeBase::Services::SaveLoad
