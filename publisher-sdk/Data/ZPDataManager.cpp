/*
 * Keeps the SDK's counters, player settings and carried-over revenue in the preferences through
 * ADataManager; the getters read the store afresh, so no cached copy can go stale. The ad counters
 * store the new count first and then pass it to CheckMmpEvent, which compares it with a milestone
 * list and reports a match once, guarded by a stored flag per event name. OnWake has to run before
 * GetDiffTimestamp is useful, because it records the first-start time.
 */
#include "publisher-sdk/Data/ZPDataManager.h"

#include "engine/clock/Clock.h"
#include "engine/log/Log.h"
#include "publisher-sdk/Data/ADataManager.h"
#include "publisher-sdk/Mmp/MmpManager.h"
#include "publisher-sdk/Platform/SdkPlatform.h"
#include "publisher-sdk/ZPManager.h"

#include <chrono>
#include <cmath>

namespace Stellkit {

namespace {

// Stops at INT32_MAX, because adding one there would be signed overflow, which is undefined in
// C++; 9 becomes 10, while INT32_MAX stays as it is.
int Increment(int value) { return value == INT32_MAX ? value : value + 1; }

}  // namespace

void ZPDataManager::OnWake() {
  if (auto* root = Root()) root->RegisterManager(*this);
  // Written only while the key is absent, so later launches keep the original start time that
  // GetDiffTimestamp subtracts.
  if (!ADataManager::HasKey(TIMESTAMP)) ADataManager::SetLong(TIMESTAMP, GetTimestamp());
}

int ZPDataManager::GetPlayerLaunchCount() const { return ADataManager::GetInt(PLAYER_LAUNCH_COUNT, 0); }
void ZPDataManager::SetPlayerLaunchCount(int amount) { ADataManager::SetInt(PLAYER_LAUNCH_COUNT, amount); }
void ZPDataManager::IncrementPlayerLaunchCount() { SetPlayerLaunchCount(Increment(GetPlayerLaunchCount())); }
int ZPDataManager::GetPlayerGameCount() const { return ADataManager::GetInt(PLAYER_GAME_COUNT, 0); }
void ZPDataManager::SetPlayerGameCount(int amount) { ADataManager::SetInt(PLAYER_GAME_COUNT, amount); }
void ZPDataManager::IncrementPlayerGameCount() { SetPlayerGameCount(Increment(GetPlayerGameCount())); }
int ZPDataManager::GetInterstitialsNb() const { return ADataManager::GetInt(INTERSTITIALS_NB, 0); }
int ZPDataManager::GetRewardedsNb() const { return ADataManager::GetInt(REWARDEDS_NB, 0); }

void ZPDataManager::IncrementInterstitialsNb() {
  int n = Increment(GetInterstitialsNb());
  ADataManager::SetInt(INTERSTITIALS_NB, n);
  CheckMmpEvent(n, _interstitialsWatchedMilestones, "_interstitials_watched");
}

void ZPDataManager::IncrementRewardedsNb() {
  int n = Increment(GetRewardedsNb());
  ADataManager::SetInt(REWARDEDS_NB, n);
  CheckMmpEvent(n, _rewardedsWatchedMilestones, "_rewardeds_watched");
}

bool ZPDataManager::HasPlayerSample() const { return ADataManager::HasKey(AB_PLAYER_SAMPLE); }
std::string ZPDataManager::GetPlayerSample() const { return ADataManager::GetString(AB_PLAYER_SAMPLE, ""); }
void ZPDataManager::SetPlayerSample(const std::string& sample) { ADataManager::SetString(AB_PLAYER_SAMPLE, sample); }
void ZPDataManager::DeletePlayerSample() { ADataManager::DeleteKey(AB_PLAYER_SAMPLE); }

bool ZPDataManager::HasLanguage() const { return ADataManager::HasKey(LANGUAGE); }
std::string ZPDataManager::GetLanguage() const { return ADataManager::GetString(LANGUAGE, "EN"); }
void ZPDataManager::SetLanguage(const std::string& lang) { ADataManager::SetString(LANGUAGE, lang); }

std::string ZPDataManager::GetAdvertisingId() const { return ADataManager::GetString(ADVERTISING_ID, ""); }
void ZPDataManager::SetAdvertisingId(const std::string& id) {
  if (id.empty()) ADataManager::DeleteKey(ADVERTISING_ID);
  else ADataManager::SetString(ADVERTISING_ID, id);
}

// Checks the entries while copying them, and one bad value discards the whole map: {"a": 1.5, "b":
// -2} returns empty even though "a" was already copied. Although const, a call can delete the
// stored entry.
std::map<std::string, double> ZPDataManager::GetAshvaleRevenue() const {
  std::map<std::string, double> out;
  auto doc = ADataManager::GetObject(ASHVALE_REVENUE, "{}");
  bool damaged = !doc || !doc->is_object();
  if (!damaged) {
    for (auto& [key, value] : doc->items()) {
      // The is_number test has to come first, since get<double>() throws on a string or null.
      if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0) {
        damaged = true;
        break;
      }
      out[key] = value.get<double>();
    }
  }
  if (damaged) {
    engine::Log::Warning("[Stellkit] stored " + ASHVALE_REVENUE + " is damaged: cleared");
    ADataManager::DeleteKey(ASHVALE_REVENUE);
    out.clear();
  }
  return out;
}

void ZPDataManager::SetAshvaleRevenue(const std::map<std::string, double>& revenue) {
  nlohmann::json doc = nlohmann::json::object();
  for (auto& [k, v] : revenue) doc[k] = v;
  ADataManager::SetObject(ASHVALE_REVENUE, doc);
}

bool ZPDataManager::GetDebugWindowOpened() const { return ADataManager::GetBool(DEBUG_OPENED, false); }
void ZPDataManager::SetDebugWindowOpened(bool value) { ADataManager::SetBool(DEBUG_OPENED, value); }

int64_t ZPDataManager::GetTimestamp() {
  auto now = engine::Clock::Current()->UtcNow();
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  return ms / 1000;
}

// Without a stored start time the default of 0 makes this the full Unix time, and a device clock
// set back before the first start makes it negative.
int64_t ZPDataManager::GetDiffTimestamp() const { return GetTimestamp() - ADataManager::GetLong(TIMESTAMP, 0); }

// Matches by equality, not by threshold: with milestones 10, 15 and 20, a value of 10 sends
// "10_interstitials_watched" and 11 sends nothing. Callers therefore have to pass the exact
// milestone value for it to be reported.
void ZPDataManager::CheckMmpEvent(int value, const std::vector<int>& milestones, const std::string& endString) {
  for (int milestone : milestones) {
    std::string name = std::to_string(value) + endString;
    if (value == milestone && !IsMmpEventSent(name)) {
      auto* root = Root();
      if (auto* mmp = root ? root->mmpManager() : nullptr) mmp->SendEvent(name);
      SetMmpEventSent(name, true);
      Platform().appAnalytics->LogEvent("zp_" + name);
      return;
    }
  }
}

bool ZPDataManager::IsMmpEventSent(const std::string& name) const { return ADataManager::GetBool(MMP_EVENT + name, false); }

void ZPDataManager::SetMmpEventSent(const std::string& name, bool value) {
  ADataManager::SetBool(MMP_EVENT + name, value);
  ADataManager::ForceSave();
}

// The milestone is the level number itself, not a tally of wins: winning level 5 sends
// "5_level_reached" the first time, and winning it again sends nothing. The "zp_level_finished"
// line has no such flag and is logged on each call, win or lose.
void ZPDataManager::IncrementLevelPlayed(int level, bool win) {
  if (win) CheckMmpEvent(level, _levelsReachedMilestones, "_level_reached");
  Platform().appAnalytics->LogEvent("zp_level_finished");
}

}  // namespace Stellkit
