#pragma once
#include <cstdint>

#include "1CodeBase/Data/ISaveData.h"

namespace _1CodeBase::Data {

// The best finish row reached; -1 for none.
struct FinishRecordData : ISaveData {
  static constexpr const char* FILE = "gameData/finishRecordData.es3";

  int32_t RecordRow = -1;

  bool Load() override;

 protected:
  // Expects a FinishRecordData and writes its row; this record is not changed.
  void SavePayload(const std::any& payload) override;
};

}  // namespace _1CodeBase::Data
