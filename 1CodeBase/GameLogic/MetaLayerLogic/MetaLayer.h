#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace _1CodeBase::Services::SaveLoad {
class ISaveLoadService;
}
namespace _1CodeBase::Services::StaticData {
class IStaticDataService;
}
namespace _1CodeBase::GameLogic::PlayerLogic {
class Wallet;
}

namespace _1CodeBase::GameLogic::MetaLayerLogic {

// The cages of the meta layer; so far which cages are open, from the saved record, and which one
// is shown. The cages themselves and their income come with the meta layer.
class MetaLayer : public engine::Component {
 public:
  void Construct(Services::SaveLoad::ISaveLoadService& saveLoadService,
                 Services::StaticData::IStaticDataService& staticDataService, PlayerLogic::Wallet& wallet);

  int32_t ShownCageIndex() const { return _shownCageIndex; }
  // Outside 0..count-1: ignored.
  void SetShownCageIndex(int32_t index);
  // -1 when none is open.
  int32_t MaxUnlockedCageIndex() const;

 private:
  Services::SaveLoad::ISaveLoadService* _saveLoadService = nullptr;
  int32_t _shownCageIndex = 0;
};

}  // namespace _1CodeBase::GameLogic::MetaLayerLogic
