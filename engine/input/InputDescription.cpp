// Reads the JSON action-asset description into an InputActionAsset.
#include "engine/input/InputActionAsset.h"
#include "engine/input/SameText.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <set>

namespace engine::input {

using nlohmann::json;
using detail::SameText;

// Fills an asset in one pass over the parsed JSON: maps first, each with its actions and then its
// bindings, then the control schemes, then the asset-wide lists. The first error ends the reading
// with an InputDescriptionError whose text starts with the place, such as the map and action it
// was found in.
class InputActionAsset::Reader {
 public:
  explicit Reader(InputActionAsset& asset) : _asset(asset) {}

  void Read(std::string_view text) {
    json root;
    try {
      root = json::parse(text);
    } catch (const json::exception& e) {
      throw InputDescriptionError(fmt::format("input description: not valid JSON: {}", e.what()));
    }
    if (!root.is_object()) throw InputDescriptionError("input description: not a JSON object");
    _asset._name = String(root, "name", "input description");
    _where = fmt::format("input description '{}'", _asset._name);
    // The version may be left out. When given it must be the integer 1, so 1.0 and "1" are refused
    // too.
    if (root.contains("version") && !(root["version"].is_number_integer() && root["version"].get<int>() == 1))
      Fail(_where, fmt::format("version {} is not supported", root["version"].dump()));
    const json& maps = Array(root, "maps", _where, true);
    std::set<std::string> names;
    // Errors name a map by its number, counted from 1, until its name is known and can replace the
    // number.
    for (std::size_t i = 0; i < maps.size(); ++i) {
      std::string where = fmt::format("{}, map #{}", _where, i + 1);
      if (!maps[i].is_object()) Fail(where, "not an object");
      std::string name = String(maps[i], "name", where);
      if (name.empty()) Fail(where, "has no name");
      where = fmt::format("{}, map '{}'", _where, name);
      // The set holds lower-case names, so "Player" and "player" count as the same map.
      if (!names.insert(Lower(name)).second) Fail(where, "appears twice");
      ReadMap(maps[i], name, where);
    }
    if (root.contains("controlSchemes")) ReadSchemes(Array(root, "controlSchemes", _where, true));
    // Gathers the asset-wide lists in map order once the maps are complete. The actions are plain
    // pointers to objects the maps own, so they hold only as long as the maps do; the bindings are
    // copies.
    for (auto& m : _asset._maps) {
      for (auto& a : m->_actions) _asset._actions.push_back(a.get());
      _asset._bindings.insert(_asset._bindings.end(), m->_bindings.begin(), m->_bindings.end());
    }
  }

 private:
  // Being noreturn lets the value-returning helpers end in a call to Fail, and lets ReadMap use
  // its action type after the chain of comparisons without a default.
  [[noreturn]] static void Fail(const std::string& where, const std::string& what) {
    throw InputDescriptionError(where + ": " + what);
  }
  static std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  }
  // A missing key gives an empty string unless it is required. A key that is present with another
  // type fails either way, null included.
  static std::string String(const json& o, const char* key, const std::string& where, bool required = false) {
    auto it = o.find(key);
    if (it == o.end()) {
      if (required) Fail(where, fmt::format("\"{}\" is missing", key));
      return {};
    }
    if (!it->is_string()) Fail(where, fmt::format("\"{}\" must be a string", key));
    return it->get<std::string>();
  }
  static bool Bool(const json& o, const char* key, const std::string& where) {
    auto it = o.find(key);
    if (it == o.end()) return false;
    if (!it->is_boolean()) Fail(where, fmt::format("\"{}\" must be true or false", key));
    return it->get<bool>();
  }
  static const json& Array(const json& o, const char* key, const std::string& where, bool required) {
    static const json empty = json::array();
    auto it = o.find(key);
    if (it == o.end()) {
      if (required) Fail(where, fmt::format("\"{}\" is missing", key));
      return empty;
    }
    if (!it->is_array()) Fail(where, fmt::format("\"{}\" must be an array", key));
    return *it;
  }
  // Parses a list and turns the parser's std::invalid_argument into a description error that
  // carries the place. Some callers drop the result and use it only to check the syntax.
  static std::vector<NameAndParameters> List(const std::string& text, const char* what, const std::string& where) {
    try {
      return ParseNameAndParametersList(text);
    } catch (const std::invalid_argument& e) {
      Fail(where, fmt::format("{} {}", what, e.what()));
    }
  }
  // The fallback stands in for a missing parameter only; one that is present but not a number
  // fails.
  static float Number(const NameAndParameters& item, const char* key, float fallback, const std::string& where) {
    auto text = item.Parameter(key);
    if (!text) return fallback;
    try {
      return ParseNumber(*text);
    } catch (const std::invalid_argument& e) {
      Fail(where, fmt::format("{} parameter {}: {}", item.name, key, e.what()));
    }
  }
  static void OnlyParameters(const NameAndParameters& item, std::initializer_list<const char*> known,
                             const std::string& where) {
    for (const auto& parameter : item.parameters)
      if (std::none_of(known.begin(), known.end(), [&](const char* k) { return SameText(k, parameter.first); }))
        Fail(where, fmt::format("{} has no parameter '{}'", item.name, parameter.first));
  }
  // Hold is the one interaction that acts; the others are refused rather than ignored.
  static std::optional<InputAction::Hold> Interactions(const std::string& text, const std::string& where) {
    // With several Holds the last one wins: "Hold(duration=0.2);Hold" ends with the defaults 0.4
    // and 0.5, not with 0.2.
    std::optional<InputAction::Hold> hold;
    for (const auto& item : List(text, "interactions", where)) {
      if (!SameText(item.name, "Hold")) Fail(where, fmt::format("interaction '{}' is not supported", item.name));
      OnlyParameters(item, {"duration", "pressPoint"}, where);
      hold = InputAction::Hold{Number(item, "duration", 0.4f, where), Number(item, "pressPoint", 0.5f, where)};
      if (hold->duration < 0.0f || hold->pressPoint <= 0.0f) Fail(where, "Hold needs a duration >= 0 and a pressPoint > 0");
    }
    return hold;
  }

  void ReadMap(const json& m, const std::string& name, const std::string& where) {
    auto map = std::make_unique<InputActionMap>(_asset, name, String(m, "id", where));
    // Runs parallel to map->_actions, one entry per action, so that a binding can replace its
    // action's hold by index.
    std::vector<std::optional<InputAction::Hold>> holds;
    const json& actions = Array(m, "actions", where, false);
    for (std::size_t i = 0; i < actions.size(); ++i) {
      std::string awhere = fmt::format("{}, action #{}", where, i + 1);
      const json& a = actions[i];
      if (!a.is_object()) Fail(awhere, "not an object");
      std::string aname = String(a, "name", awhere);
      if (aname.empty()) Fail(awhere, "has no name");
      awhere = fmt::format("{}, action '{}'", where, aname);
      // Looks among the actions added so far, which is why each one is added to the map before the
      // next is read.
      if (map->FindAction(aname)) Fail(awhere, "appears twice");
      std::string type = String(a, "type", awhere, true);
      InputActionType t;
      if (type == "Button") t = InputActionType::Button;
      else if (type == "Value") t = InputActionType::Value;
      else if (type == "PassThrough") t = InputActionType::PassThrough;
      else Fail(awhere, fmt::format("unknown type '{}'", type));
      std::string interactions = String(a, "interactions", awhere);
      std::string processors = String(a, "processors", awhere);
      holds.push_back(Interactions(interactions, awhere));
      // Only the syntax is checked here; the action receives the processors as text.
      List(processors, "processors", awhere);
      map->_actions.push_back(std::make_unique<InputAction>(*map, aname, String(a, "id", awhere), t,
                                                            String(a, "expectedControlType", awhere), interactions,
                                                            processors, Bool(a, "initialStateCheck", awhere), false));
    }
    const json& bindings = Array(m, "bindings", where, false);
    // Index of the composite that following parts belong to, or -1 when none is open. A composite
    // opens it, and a binding that is neither composite nor part closes it, so parts must directly
    // follow their composite or one another.
    int composite = -1;
    // Marks the actions whose value kind has been settled by a binding.
    std::vector<bool> kindKnown(map->_actions.size(), false);
    for (std::size_t i = 0; i < bindings.size(); ++i) {
      const json& b = bindings[i];
      std::string bwhere = fmt::format("{}, binding #{}", where, i + 1);
      if (!b.is_object()) Fail(bwhere, "not an object");
      InputBinding r;
      r.name = String(b, "name", bwhere);
      r.id = String(b, "id", bwhere);
      r.path = String(b, "path", bwhere);
      r.interactions = String(b, "interactions", bwhere);
      r.processors = String(b, "processors", bwhere);
      r.groups = String(b, "groups", bwhere);
      r.action = String(b, "action", bwhere);
      r.isComposite = Bool(b, "isComposite", bwhere);
      r.isPartOfComposite = Bool(b, "isPartOfComposite", bwhere);
      // From here on errors name the binding by its id, or by its number when it has none,
      // together with its path.
      bwhere = fmt::format("{}, binding {} ('{}')", where, r.id.empty() ? fmt::format("#{}", i + 1) : "'" + r.id + "'",
                           r.path);

      InputActionMap::BindingState s;
      std::string_view actionName = r.action;
      // An action may be written with its map in front: in map "Player", "Player/Jump" becomes
      // "Jump". A prefix that is not this map's name is left on and looked up as it stands.
      if (auto slash = actionName.find('/'); slash != std::string_view::npos && SameText(actionName.substr(0, slash), name))
        actionName.remove_prefix(slash + 1);
      InputAction* action = actionName.empty() ? nullptr : map->FindAction(actionName);
      if (!action) Fail(bwhere, r.action.empty() ? "names no action" : fmt::format("no action '{}' in the map", r.action));
      // The state refers to its action by index, which also serves for holds and kindKnown.
      s.action = static_cast<int>(std::find_if(map->_actions.begin(), map->_actions.end(),
                                               [&](const auto& p) { return p.get() == action; }) -
                                  map->_actions.begin());
      // A hold belongs to the action, not to the single binding: a Hold given here replaces the
      // action's own, and a later binding's Hold replaces this one.
      if (auto hold = Interactions(r.interactions, bwhere)) holds[s.action] = hold;
      List(r.processors, "processors", bwhere);

      if (r.isComposite && r.isPartOfComposite) Fail(bwhere, "cannot be a composite and a part at once");
      if (r.isComposite) {
        ReadComposite(r, s, bwhere);
        // The binding's index is also its index in map->_state, since each pass of the loop either
        // adds one state or throws. The check on parts below relies on that.
        composite = static_cast<int>(i);
      } else if (r.isPartOfComposite) {
        if (composite < 0) Fail(bwhere, "is part of no composite");
        if (map->_state[composite].action != s.action) Fail(bwhere, "belongs to another action than its composite");
        if (SameText(r.name, "negative")) s.part = InputActionMap::Part::Negative;
        else if (SameText(r.name, "positive")) s.part = InputActionMap::Part::Positive;
        else Fail(bwhere, fmt::format("'{}' is no part of a 1D axis (Negative, Positive)", r.name));
        s.composite = composite;
        s.control = Control(r.path, bwhere);
      } else {
        composite = -1;
        s.control = Control(r.path, bwhere);
        // The first plain binding with a control decides whether the action is a vector. Unbound
        // bindings, composites and parts leave the question open.
        if (s.control && !kindKnown[s.action]) {
          map->_actions[s.action]->_isVector = s.control->IsVector();
          kindKnown[s.action] = true;
        }
      }
      // r can be moved from only now, because actionName views its text and the error messages
      // quote it. Both lists grow together so that an index fits either.
      map->_bindings.push_back(std::move(r));
      map->_state.push_back(std::move(s));
    }
    // Waits until the bindings are read, as they can still change an action's hold and its vector
    // flag. Holds on Value and PassThrough actions are checked above but not kept.
    for (std::size_t k = 0; k < map->_actions.size(); ++k) {
      InputAction& a = *map->_actions[k];
      a._value = a.Default();
      if (a._type == InputActionType::Button) a._hold = holds[k];
    }
    // The asset takes the map only when it has been read without an error.
    _asset._maps.push_back(std::move(map));
  }

  static std::optional<ControlRef> Control(const std::string& path, const std::string& where) {
    if (path.empty()) return std::nullopt;  // an unbound binding
    auto control = ParseControlPath(path);
    if (!control) Fail(where, fmt::format("unknown control path '{}'", path));
    return control;
  }

  // A composite's path holds its description instead of a control path.
  // "1DAxis(minValue=0,whichSideWins=1)" gives a range of 0 to 1, the maximum coming from the
  // default, and side 1.
  static void ReadComposite(const InputBinding& r, InputActionMap::BindingState& s, const std::string& where) {
    auto items = List(r.path, "composite", where);
    // An empty path parses to an empty list, so it is refused here as well as a list of two.
    if (items.size() != 1) Fail(where, "a composite's path names one composite");
    const auto& c = items[0];
    if (!SameText(c.name, "1DAxis") && !SameText(c.name, "Axis")) Fail(where, fmt::format("unknown composite '{}'", c.name));
    OnlyParameters(c, {"minValue", "maxValue", "whichSideWins"}, where);
    s.isComposite = true;
    s.minValue = Number(c, "minValue", -1.0f, where);
    s.maxValue = Number(c, "maxValue", 1.0f, where);
    float side = Number(c, "whichSideWins", 0.0f, where);
    // Compared as floats before the cast, so "1.0" passes while "1.5" fails instead of being cut
    // to 1.
    if (side != 0.0f && side != 1.0f && side != 2.0f) Fail(where, "whichSideWins is 0, 1 or 2");
    s.whichSideWins = static_cast<int>(side);
  }

  void ReadSchemes(const json& schemes) {
    for (std::size_t i = 0; i < schemes.size(); ++i) {
      std::string where = fmt::format("{}, control scheme #{}", _where, i + 1);
      if (!schemes[i].is_object()) Fail(where, "not an object");
      InputControlScheme scheme;
      scheme.name = String(schemes[i], "name", where);
      if (scheme.name.empty()) Fail(where, "has no name");
      where = fmt::format("{}, control scheme '{}'", _where, scheme.name);
      scheme.bindingGroup = String(schemes[i], "bindingGroup", where);
      const json& devices = Array(schemes[i], "devices", where, false);
      for (const json& d : devices) {
        if (!d.is_object()) Fail(where, "a device requirement is not an object");
        InputControlScheme::DeviceRequirement req;
        req.devicePath = String(d, "devicePath", where, true);
        // The parsed device is used only as a check; the requirement keeps the path as text.
        if (!ParseDevicePath(req.devicePath)) Fail(where, fmt::format("unknown device '{}'", req.devicePath));
        req.isOptional = Bool(d, "isOptional", where);
        req.isOR = Bool(d, "isOR", where);
        scheme.deviceRequirements.push_back(std::move(req));
      }
      _asset._schemes.push_back(std::move(scheme));
    }
  }

  InputActionAsset& _asset;
  // Start of the error places; set by Read once the asset's name is known, before any map or
  // scheme is read.
  std::string _where;
};

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view json) {
  std::unique_ptr<InputActionAsset> asset(new InputActionAsset());
  // If Read throws, the unique_ptr frees the half-filled asset and the caller gets none of it.
  Reader(*asset).Read(json);
  return asset;
}

}  // namespace engine::input
