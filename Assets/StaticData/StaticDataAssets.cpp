// The configuration assets: JSON compiled into the binary, parsed into their typed assets on load.
#include "Assets/StaticData/StaticDataAssets.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string_view>
#include <vector>

#include "1CodeBase/StaticData/StaticDataService.h"
#include "Assets/Assets.h"
#include "Assets/StaticData/EmbeddedStaticData.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"

namespace Assets {
namespace {

using json = nlohmann::json;
using namespace _1CodeBase::StaticData;

// Thrown by the field readers and caught in Parse, which joins both parts into one log line. The
// field may be a path into a list, such as "RowsHealth[1]", and the message reads on from it, as
// in "is missing".
struct FieldError {
  std::string field;
  std::string message;
};

// Takes integers from min up to 2147483647. A number written with a fraction, such as 3.0, parses
// as floating point and is refused rather than rounded.
int32_t AsInt(const json& v, const std::string& field, int64_t min) {
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  if (!v.is_number_integer()) throw FieldError{field, "must be an integer"};
  // Non-negative numbers parse as unsigned and may not fit in 64 signed bits.
  const bool tooBig = v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(kMax);
  // The unsigned test comes first and ends the check early: 18446744073709551615 would read as -1
  // through int64_t, so it must be refused before that conversion.
  if (tooBig || v.get<int64_t>() < min || v.get<int64_t>() > kMax)
    throw FieldError{field, fmt::format("must be an integer from {} to {}", min, kMax)};
  return static_cast<int32_t>(v.get<int64_t>());
}

float AsFloat(const json& v, const std::string& field) {
  if (!v.is_number()) throw FieldError{field, "must be a number"};
  const double d = v.get<double>();
  // The range is checked while the value is still a double, because casting one beyond the float
  // range is undefined. 1e39 is a valid double but is refused here.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
    throw FieldError{field, "must be a finite single-precision number"};
  return static_cast<float>(d);
}

// One asset's JSON object, read field by field.
class Fields {
 public:
  // Keeps only a reference, so the parsed document must outlive this object. A list or a bare
  // number at the top level is refused here, before a parser asks for a field.
  explicit Fields(const json& root) : _root(root) {
    if (!root.is_object()) throw FieldError{"(document)", "must be a JSON object"};
  }

  int32_t Int(const char* name, int64_t min) { return AsInt(Required(name), name, min); }
  float Float(const char* name) { return AsFloat(Required(name), name); }

  // Stops at the first bad entry and names it by index: with min 1, [5, 0] fails on entry [1]. An
  // empty list passes only when nonEmpty is false.
  std::vector<int32_t> IntList(const char* name, int64_t min, bool nonEmpty) {
    const json& v = Required(name);
    if (!v.is_array()) throw FieldError{name, "must be a list of integers"};
    if (nonEmpty && v.empty()) throw FieldError{name, "must hold at least one entry"};
    std::vector<int32_t> out;
    for (std::size_t i = 0; i < v.size(); ++i) out.push_back(AsInt(v[i], fmt::format("{}[{}]", name, i), min));
    return out;
  }

  glm::vec3 Vector3(const char* name) {
    const json& v = Required(name);
    if (!v.is_array() || v.size() != 3) throw FieldError{name, "must be a list of three numbers [x, y, z]"};
    return {AsFloat(v[0], fmt::format("{}[0]", name)), AsFloat(v[1], fmt::format("{}[1]", name)),
            AsFloat(v[2], fmt::format("{}[2]", name))};
  }

  // Optional: empty when absent.
  std::string Key(const char* name) {
    // This reader does not go through Required, so it has to record the name itself, or
    // RejectUnknown would refuse the field when it is present.
    _seen.insert(name);
    auto it = _root.find(name);
    // The caller gets the same empty string for an absent field as for one written as "". A null
    // is present but not a string, so it is an error.
    if (it == _root.end()) return {};
    if (!it->is_string()) throw FieldError{name, "must be a string"};
    return it->get<std::string>();
  }

  // The match is exact and case-sensitive. A value that is not a string equals none of the three
  // names and ends in the same error.
  EffectType Effect(const char* name) {
    const json& v = Required(name);
    if (v == "Income") return EffectType::Income;
    if (v == "Damage") return EffectType::Damage;
    if (v == "Health") return EffectType::Health;
    throw FieldError{name, "must be \"Income\", \"Damage\" or \"Health\""};
  }

  // A field the type does not have is an error: a misspelt name would otherwise go unnoticed.
  void RejectUnknown() const {
    // Meaningful only after the parser has run, since the set of known fields is whatever the
    // readers asked for by then.
    for (const auto& item : _root.items())
      if (!_seen.count(item.key())) throw FieldError{item.key(), "is not a field of this asset"};
  }

 private:
  // Returns a reference into the document, not a copy. A field set to null counts as present and
  // then fails the type check of the reader that asked.
  const json& Required(const char* name) {
    _seen.insert(name);
    auto it = _root.find(name);
    if (it == _root.end()) throw FieldError{name, "is missing"};
    return *it;
  }

  const json& _root;
  // Each name asked for so far, whether or not the document holds it.
  std::set<std::string, std::less<>> _seen;
};

using Parser = std::shared_ptr<engine::Asset> (*)(Fields&);

std::shared_ptr<engine::Asset> ParsePlayer(Fields& f) {
  auto a = std::make_shared<PlayerStaticData>();
  a->InitialPlayerPosition = f.Vector3("InitialPlayerPosition");
  return a;
}

std::shared_ptr<engine::Asset> ParseIncome(Fields& f) {
  auto a = std::make_shared<IncomeStaticData>();
  a->CoinsAmountPerEnemyLevel = f.Int("CoinsAmountPerEnemyLevel", 0);
  return a;
}

// Reads no field, so RejectUnknown refuses any key: only an empty object loads.
std::shared_ptr<engine::Asset> ParseDailyCalendar(Fields&) { return std::make_shared<DailyCalendarStaticData>(); }

std::shared_ptr<engine::Asset> ParseMetaLayer(Fields& f) {
  auto a = std::make_shared<MetaLayerStaticData>();
  a->CagesIncomes = f.IntList("CagesIncomes", 0, true);
  return a;
}

// A row needs at least 1 health but may pay 0 coins. Both lists must have an entry.
std::shared_ptr<engine::Asset> ParseFinish(Fields& f) {
  auto a = std::make_shared<FinishStaticData>();
  a->RowsHealth = f.IntList("RowsHealth", 1, true);
  a->RowsCoins = f.IntList("RowsCoins", 0, true);
  return a;
}

std::shared_ptr<engine::Asset> ParseMergeTable(Fields& f) {
  auto a = std::make_shared<MergeTableStaticData>();
  a->NextLevelThreshold = f.IntList("NextLevelThreshold", 1, true);
  return a;
}

// The five Key fields may be left out and are then empty; the others must be present. The first
// bad field ends the parse, so one load reports one error.
std::shared_ptr<engine::Asset> ParseEnchantmentBook(Fields& f) {
  auto a = std::make_shared<EnchantmentBookStaticData>();
  a->Rarity = f.Int("Rarity", 0);
  a->Level = f.Int("Level", 1);
  // The end-of-run screen fills a book by 1 / LevelsToUnlock per run.
  a->LevelsToUnlock = f.Int("LevelsToUnlock", 1);
  a->EffectType = f.Effect("EffectType");
  a->BaseEffectMultiplier = f.Float("BaseEffectMultiplier");
  a->EffectMultiplierStep = f.Float("EffectMultiplierStep");
  a->Prefab = f.Key("Prefab");
  a->UnlockedIcon = f.Key("UnlockedIcon");
  a->LockedIcon = f.Key("LockedIcon");
  a->VisualRewardIcon = f.Key("VisualRewardIcon");
  a->LockedVisualRewardIcon = f.Key("LockedVisualRewardIcon");
  a->BaseUpgradePrice = f.Int("BaseUpgradePrice", 0);
  a->UpgradePriceStep = f.Int("UpgradePriceStep", 0);
  return a;
}

std::shared_ptr<engine::Asset> ParseEnemy(Fields& f) {
  auto a = std::make_shared<EnemyStaticData>();
  a->Level = f.Int("Level", 1);
  a->Health = f.Int("Health", 1);
  return a;
}

// The length test asks for at least one character after the slash and also keeps
// path[folder.size()] in range. With the folder "A/B", "A/B/c" and "A/B/c/d" match, while "A/B/"
// and "A/Bc/d" do not.
bool InFolder(std::string_view path, std::string_view folder) {
  return path.size() > folder.size() + 1 && path.substr(0, folder.size()) == folder && path[folder.size()] == '/';
}

// Six assets are matched by their exact path, books and enemies by their folder. Null tells
// RegisterStaticDataAsset that the path has no type.
Parser ParserFor(std::string_view path) {
  if (path == StaticDataService::PlayerConfigPath) return ParsePlayer;
  if (path == StaticDataService::IncomeConfigPath) return ParseIncome;
  if (path == StaticDataService::DailyCalendarConfigPath) return ParseDailyCalendar;
  if (path == StaticDataService::MetaLayerConfigPath) return ParseMetaLayer;
  if (path == StaticDataService::FinishConfigPath) return ParseFinish;
  if (path == StaticDataService::MergeTableConfigPath) return ParseMergeTable;
  if (InFolder(path, StaticDataService::EnchantmentBooksDataPath)) return ParseEnchantmentBook;
  if (InFolder(path, StaticDataService::EnemiesDataPath)) return ParseEnemy;
  return nullptr;
}

// Where the parser is, as a field path ("RowsHealth[1]"), so that a parse failure (bad syntax, a
// number out of range) names the field it hit.
class ParsePosition {
 public:
  // Called by the JSON parser for each event. It must return true throughout, because false would
  // make the parser drop the element from the result.
  bool Track(json::parse_event_t event, const json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start:
      case json::parse_event_t::array_start:
        // The new object or list is itself an element of the list around it, so it is counted
        // there before its own frame is pushed; afterwards the count would go to the wrong frame.
        CountElement();
        _frames.push_back({event == json::parse_event_t::array_start, {}, 0});
        break;
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end:
        if (!_frames.empty()) _frames.pop_back();
        break;
      case json::parse_event_t::key:
        // The key stays until the next one replaces it, so a value that fails to parse is reported
        // under its own field.
        if (!_frames.empty() && parsed.is_string()) _frames.back().key = parsed.get<std::string>();
        break;
      case json::parse_event_t::value:
        CountElement();
        break;
    }
    return true;
  }

  // An outer list is inside the element it began last; the innermost one failed on the element
  // after those it has seen (a failing value raises no event).
  std::string Field() const {
    std::string out;
    for (std::size_t i = 0; i < _frames.size(); ++i) {
      const Frame& f = _frames[i];
      const bool innermost = i + 1 == _frames.size();
      // In {"RowsHealth": [5, 1e999]} the 5 has been counted and the number out of range has not,
      // so the count 1 is the failing index: "RowsHealth[1]". An outer list has already counted
      // the element that is still open, hence the minus one.
      if (f.array) out += fmt::format("[{}]", innermost ? f.elements : f.elements - 1);
      else if (!f.key.empty()) out += (out.empty() ? "" : ".") + f.key;
    }
    return out.empty() ? "(document)" : out;
  }

 private:
  // One open object or list. Objects use the key and lists use the count.
  struct Frame {
    bool array;
    std::string key;
    std::size_t elements;  // begun so far
  };
  void CountElement() {
    if (!_frames.empty() && _frames.back().array) ++_frames.back().elements;
  }
  std::vector<Frame> _frames;
};

// Works in two steps, syntax first and then typed fields, and returns null after logging if either
// fails. No exception of the kinds caught here reaches the loader.
std::shared_ptr<engine::Asset> Parse(const std::string& path, const std::string& text, Parser parser) {
  const std::string file = path + ".json";
  json root;
  ParsePosition position;
  try {
    // The tracker lives outside the try block and is captured by reference, so the handler can
    // still ask it where the parser stopped.
    root = json::parse(text, [&](int, json::parse_event_t event, json& parsed) { return position.Track(event, parsed); });
  } catch (const json::exception& e) {
    engine::Log::Error("{}: field \"{}\": not valid JSON: {}", file, position.Field(), e.what());
    return nullptr;
  }
  try {
    Fields fields(root);
    auto asset = parser(fields);
    fields.RejectUnknown();
    return asset;
  } catch (const FieldError& e) {
    engine::Log::Error("{}: field \"{}\" {}", file, e.field, e.message);
    return nullptr;
  } catch (const json::exception& e) {
    engine::Log::Error("{}: {}", file, e.what());
    return nullptr;
  }
}

}  // namespace

void RegisterStaticDataAsset(const std::string& path, std::string json) {
  Parser parser = ParserFor(path);
  if (!parser) {
    engine::Log::Error("{}.json: no configuration type lives at this path", path);
    return;
  }
  // The loader owns its copies of the path and the text, since it runs after this function has
  // returned. Only the path has been checked so far; errors in the text show up on load.
  engine::Resources::Register(path, [path, text = std::move(json), parser]() { return Parse(path, text, parser); });
}

// An entry with an unknown path is logged and skipped, and the loop goes on with the rest.
void RegisterStaticData() {
  for (const EmbeddedStaticDataFile& file : EmbeddedStaticData())
    RegisterStaticDataAsset(std::string(file.path), std::string(file.text));
}

}  // namespace Assets
