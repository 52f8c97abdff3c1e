#include "1CodeBase/GameLogic/MetaLayerLogic/MetaLayer.h"

#include "1CodeBase/Services/SaveLoad/ISaveLoadService.h"

namespace _1CodeBase::GameLogic::MetaLayerLogic {

void MetaLayer::Construct(Services::SaveLoad::ISaveLoadService& saveLoadService,
                          Services::StaticData::IStaticDataService&, PlayerLogic::Wallet&) {
  _saveLoadService = &saveLoadService;
}

void MetaLayer::SetShownCageIndex(int32_t index) {
  if (!_saveLoadService) return;
  const auto count = static_cast<int32_t>(_saveLoadService->MetaLayerData().CagesUnlockStatuses.size());
  if (index >= 0 && index < count) _shownCageIndex = index;
}

int32_t MetaLayer::MaxUnlockedCageIndex() const {
  if (!_saveLoadService) return -1;
  const auto& unlocked = _saveLoadService->MetaLayerData().CagesUnlockStatuses;
  for (auto i = static_cast<int32_t>(unlocked.size()) - 1; i >= 0; --i)
    if (unlocked[static_cast<std::size_t>(i)]) return i;
  return -1;
}

}  // namespace _1CodeBase::GameLogic::MetaLayerLogic
