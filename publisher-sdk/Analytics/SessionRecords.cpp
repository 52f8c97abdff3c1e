/*
 * Turns the session records into ordered JSON, one ToJson overload per record type. The AppData
 * overload is the outermost: it nests the session, which in turn nests the Tenjin data, events,
 * games and ad lists. Fields come out in the order of the assignments, so moving a line changes
 * the text that is sent. Nothing is modified or kept, and absent nested records are written as
 * null rather than left out.
 */
#include "publisher-sdk/Analytics/SessionRecords.h"

#include "engine/json/JsonNumbers.h"

namespace Stellkit {
namespace {

// An unset text becomes null, while a text that is set but empty stays an empty string, so a
// reader can tell the two apart.
OrderedJson Text(const OptionalText& t) { return t ? OrderedJson(*t) : OrderedJson(nullptr); }

// Calls the ToJson overload for the element type. An empty vector gives an empty array, not null,
// because the array type is fixed before the loop.
template <class T>
OrderedJson List(const std::vector<T>& items) {
  OrderedJson out = OrderedJson::array();
  for (auto& i : items) out.push_back(ToJson(i));
  return out;
}

}  // namespace

OrderedJson ToJson(const TenjinData& d) {
  OrderedJson j = OrderedJson::object();
  j["is_init"] = d.is_init;
  j["advertising_id"] = Text(d.advertising_id);
  j["ad_network"] = Text(d.ad_network);
  j["campaign_id"] = Text(d.campaign_id);
  j["campaign_name"] = Text(d.campaign_name);
  j["site_id"] = Text(d.site_id);
  j["referrer"] = Text(d.referrer);
  j["deferred_deeplink_url"] = Text(d.deferred_deeplink_url);
  j["clicked_tenjin_link"] = d.clicked_tenjin_link;
  j["is_first_session"] = d.is_first_session;
  return j;
}

OrderedJson ToJson(const AdData& d) {
  OrderedJson j = OrderedJson::object();
  // A plain assignment would widen the float to double and print the extra digits, for example
  // 0.1f as 0.10000000149011612.
  j["revenue"] = engine::json::FloatNumber(d.revenue);
  j["country_code"] = Text(d.country_code);
  j["currency"] = Text(d.currency);
  j["network_name"] = Text(d.network_name);
  j["ad_unit_id"] = Text(d.ad_unit_id);
  j["network_placement"] = Text(d.network_placement);
  j["placement"] = Text(d.placement);
  j["creative_id"] = Text(d.creative_id);
  return j;
}

OrderedJson ToJson(const GameData& d) {
  OrderedJson j = OrderedJson::object();
  j["level"] = d.level;
  // The data member is already JSON text but is sent as a string: the default goes out as "{}" in
  // quotes, not as a nested object. The reader has to parse it a second time.
  j["data"] = d.data;
  j["status"] = d.status;
  j["playtime"] = d.playtime;
  return j;
}

OrderedJson ToJson(const SessionData& d) {
  OrderedJson j = OrderedJson::object();
  j["key"] = Text(d.key);
  j["is_first"] = d.is_first;
  j["is_consent_flow_shown"] = d.is_consent_flow_shown;
  j["consent_flow_status"] = d.consent_flow_status;
  j["nb_start"] = d.nb_start;
  j["nb_win"] = d.nb_win;
  j["nb_lose"] = d.nb_lose;
  j["playtime"] = d.playtime;
  j["time_load"] = d.time_load;
  j["time_no_ads"] = d.time_no_ads;
  j["time_ads"] = d.time_ads;
  j["fps"] = d.fps;
  j["fps_no_ads"] = d.fps_no_ads;
  j["fps_ads"] = d.fps_ads;
  j["app_tracking_status"] = Text(d.app_tracking_status);
  j["push_notif_status"] = Text(d.push_notif_status);
  // The Tenjin record is optional; the key stays present with null when there is none.
  j["tenjin"] = d.tenjin ? ToJson(*d.tenjin) : OrderedJson(nullptr);
  j["bundleID"] = Text(d.bundleID);
  j["mmp"] = Text(d.mmp);
  j["mediation"] = Text(d.mediation);
  j["installerName"] = Text(d.installerName);
  j["subplatform"] = Text(d.subplatform);
  OrderedJson events = OrderedJson::object();
  // The list of pairs becomes one object. If a name occurs twice, the later amount replaces the
  // earlier one and keeps its first position, so amounts must be summed before they get here.
  for (auto& [k, v] : d.events) events[k] = v;
  j["events"] = std::move(events);
  OrderedJson games = OrderedJson::array();
  // Each pointer is dereferenced without a test, so the list must not hold null.
  for (auto& g : d.games) games.push_back(ToJson(*g));
  j["games"] = std::move(games);
  // No member of SessionData feeds this key; it is written as an empty array.
  j["inApps"] = OrderedJson::array();
  j["ads_interstitial"] = List(d.ads_interstitial);
  j["ads_rewarded"] = List(d.ads_rewarded);
  j["ads_banner"] = List(d.ads_banner);
  j["ads_inapp"] = List(d.ads_inapp);
  return j;
}

OrderedJson ToJson(const AppData& d) {
  OrderedJson j = OrderedJson::object();
  j["device_key"] = Text(d.device_key);
  j["device_platform"] = d.device_platform;
  j["device_advertising_id"] = Text(d.device_advertising_id);
  j["device_model"] = Text(d.device_model);
  j["device_os_version"] = Text(d.device_os_version);
  j["device_memory_size"] = d.device_memory_size;
  j["device_processor_count"] = d.device_processor_count;
  j["device_processor_frequency"] = d.device_processor_frequency;
  j["device_processor_type"] = Text(d.device_processor_type);
  j["game_key"] = Text(d.game_key);
  j["game_version"] = Text(d.game_version);
  j["game_ab_testing"] = Text(d.game_ab_testing);
  j["sdk_version"] = Text(d.sdk_version);
  // Without a session the device and game fields are still written, with null under this key.
  j["session"] = d.session ? ToJson(*d.session) : OrderedJson(nullptr);
  return j;
}

}  // namespace Stellkit
