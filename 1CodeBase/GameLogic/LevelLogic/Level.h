#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace _1CodeBase::GameLogic::LevelLogic {

// One run. Only what the meta progression reads of it so far.
class Level : public engine::Component {
 public:
  int32_t Index() const { return _index; }
  void SetIndex(int32_t index) { _index = index; }
  bool IsBossLevel() const { return _isBossLevel; }
  void SetIsBossLevel(bool value) { _isBossLevel = value; }
  bool IsCompleted() const { return _isCompleted; }
  void SetIsCompleted(bool value) { _isCompleted = value; }

  // Raised first when the run ends, with the finished level.
  inline static engine::StaticEvent<Level&> OnLevelFinished;

 private:
  int32_t _index = 0;
  bool _isBossLevel = false;
  bool _isCompleted = false;
};

}  // namespace _1CodeBase::GameLogic::LevelLogic
