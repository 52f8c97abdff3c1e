#pragma once
#include <cstdint>

namespace _1CodeBase::Services::Ads {

// The value is also the key of the SDK's custom event that counts the placement.
enum class RewardedAdTypes : int32_t {
  LevelFinishMultiplyReward = 0,
  LevelFinishMultiplyRewardAndUnlockBook = 1,
  UnlockBook = 2,
  AddSwordsPopup = 3,
  UpgradeSwordPopup = 4,
  AddAutoMergeCharges = 5,
  AddCoinsMergeTable = 6,
};

}  // namespace _1CodeBase::Services::Ads
