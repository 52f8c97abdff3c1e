#pragma once
// The SDK's persistent state: counters, A/B sample, language, advertising id, carried-over ad
// revenue, the first-start time and the once-only milestone flags.
#include "publisher-sdk/Core/BaseManager.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Stellkit {

class ZPDataManager : public BaseManager {
 public:
  static inline const std::string PLAYER_LAUNCH_COUNT = "ZP_PLAYER_LAUNCH_COUNT";
  static inline const std::string PLAYER_GAME_COUNT = "ZP_PLAYER_GAME_COUNT";
  static inline const std::string ADVERTISING_ID = "ADVERTISING_ID";
  static inline const std::string AB_PLAYER_SAMPLE = "ZP_PLAYER_SAMPLE";
  static inline const std::string ASHVALE_REVENUE = "ASHVALE_REVENUE";
  static inline const std::string LANGUAGE = "LANGUAGE";
  static inline const std::string INTERSTITIALS_NB = "INTERSTITIALS_NB";
  static inline const std::string REWARDEDS_NB = "REWARDEDS_NB";
  static inline const std::string TIMESTAMP = "TIMESTAMP";
  static inline const std::string DEBUG_OPENED = "DEBUG_OPENED";
  static inline const std::string MMP_EVENT = "MMP_EVENT_";

  ZPDataManager() = default;
  ZPDataManager(const ZPDataManager& other) : BaseManager(other) {}

  int GetPlayerLaunchCount() const;
  void SetPlayerLaunchCount(int amount);
  void IncrementPlayerLaunchCount();
  int GetPlayerGameCount() const;
  void SetPlayerGameCount(int amount);
  void IncrementPlayerGameCount();
  int GetInterstitialsNb() const;
  void IncrementInterstitialsNb();
  int GetRewardedsNb() const;
  void IncrementRewardedsNb();

  bool HasPlayerSample() const;
  std::string GetPlayerSample() const;
  void SetPlayerSample(const std::string& sample);
  void DeletePlayerSample();

  bool HasLanguage() const;
  std::string GetLanguage() const;
  void SetLanguage(const std::string& lang);

  std::string GetAdvertisingId() const;
  // An empty id clears the stored one.
  void SetAdvertisingId(const std::string& id);

  // A damaged entry is logged and deleted, and the carry-over starts empty.
  std::map<std::string, double> GetAshvaleRevenue() const;
  void SetAshvaleRevenue(const std::map<std::string, double>& revenue);

  bool GetDebugWindowOpened() const;
  void SetDebugWindowOpened(bool value);

  // Unix seconds now, and since the first start (in 64 bits: no wrap in 2038).
  static int64_t GetTimestamp();
  int64_t GetDiffTimestamp() const;

  void CheckMmpEvent(int value, const std::vector<int>& milestones, const std::string& endString);
  bool IsMmpEventSent(const std::string& name) const;
  // Saved at once: a crash after the event went out must not send it again.
  void SetMmpEventSent(const std::string& name, bool value);
  void IncrementLevelPlayed(int level, bool win);

 protected:
  void OnWake() override;

 private:
  std::vector<int> _interstitialsWatchedMilestones{10, 15, 20};
  std::vector<int> _rewardedsWatchedMilestones{2, 5, 7};
  std::vector<int> _levelsReachedMilestones{3, 5, 7, 10, 15, 20, 25, 30, 40, 50, 100, 150, 200, 250, 300, 400, 500};
};

}  // namespace Stellkit
