#pragma once
#include <optional>
#include <string>
#include <vector>

#include "1CodeBase/Data/ISaveData.h"

namespace _1CodeBase::Data {

// The cages of the meta layer.
struct MetaLayerData : ISaveData {
  static constexpr const char* FILE = "gameData/metaLayerData.es3";

  // UTC "MM/dd/yyyy HH:mm:ss" of the last save; none until the first.
  std::optional<std::string> LastOnlineTime;
  // One flag per cage, in cage order.
  std::vector<bool> CagesUnlockStatuses;

  bool Load() override;

 protected:
  // Expects a MetaLayerData and writes its two values; this record is not changed.
  void SavePayload(const std::any& payload) override;
};

}  // namespace _1CodeBase::Data
