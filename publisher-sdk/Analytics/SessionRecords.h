/*
 * Holds the data of one upload as plain structs and declares their conversion to JSON. AppData
 * describes the device and game and owns at most one SessionData, which collects the games, events
 * and ads. The member defaults matter, since a field nobody fills is sent with them.
 */
#pragma once
// The session statistics as sent: plain records whose JSON keeps the fields in this order, with
// unset texts as null and floats in their shortest form.
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Stellkit {

using OrderedJson = nlohmann::ordered_json;
using OptionalText = std::optional<std::string>;

struct TenjinData {
  bool is_init = false;
  OptionalText advertising_id, ad_network, campaign_id, campaign_name, site_id, referrer, deferred_deeplink_url;
  bool clicked_tenjin_link = false;
  bool is_first_session = false;
};

struct AdData {
  float revenue = 0.0f;
  OptionalText country_code, currency, network_name, ad_unit_id, network_placement, placement, creative_id;
};

struct GameData {
  int level = 0;
  // Starts as the text of an empty JSON object, so a game without extra data still carries text
  // that parses.
  std::string data = "{}";
  std::string status = "START";
  int playtime = 0;
};

struct SessionData {
  OptionalText key;
  bool is_first = false;
  bool is_consent_flow_shown = false;
  int consent_flow_status = 0;
  int nb_start = 0, nb_win = 0, nb_lose = 0;
  int playtime = 0;
  int time_load = 0, time_no_ads = 0, time_ads = 0;
  int fps = 0, fps_no_ads = 0, fps_ads = 0;
  OptionalText app_tracking_status, push_notif_status;
  std::shared_ptr<TenjinData> tenjin;
  OptionalText bundleID, mmp, mediation, installerName, subplatform;
  // A vector of pairs keeps the events in the order they were added; it does not prevent duplicate
  // names, which is left to the code that adds them.
  std::vector<std::pair<std::string, int>> events;
  std::vector<std::shared_ptr<GameData>> games;
  std::vector<AdData> ads_interstitial, ads_rewarded, ads_banner, ads_inapp;
};

struct AppData {
  OptionalText device_key;
  // Equals RequestManager::e_Platforms::Android.
  int device_platform = 2;
  OptionalText device_advertising_id, device_model, device_os_version;
  int device_memory_size = 0, device_processor_count = 0, device_processor_frequency = 0;
  OptionalText device_processor_type, game_key, game_version, game_ab_testing, sdk_version;
  // Sole owner of the running session, null when there is none. It also makes AppData movable but
  // not copyable.
  std::unique_ptr<SessionData> session;
};

OrderedJson ToJson(const TenjinData& d);
OrderedJson ToJson(const AdData& d);
OrderedJson ToJson(const GameData& d);
OrderedJson ToJson(const SessionData& d);
OrderedJson ToJson(const AppData& d);

}  // namespace Stellkit
