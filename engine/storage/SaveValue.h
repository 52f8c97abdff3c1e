#pragma once
// The values a save file key can hold, and the C++ types that map onto them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

// An enum value as stored: its int32 with a tag of its own, so that an enum key never reads as an int.
struct SaveEnum {
  int32_t value = 0;
  bool operator==(const SaveEnum&) const = default;
};

// A string key may hold null (std::nullopt), which is not the same as "".
using SaveString = std::optional<std::string>;

using SaveValue = std::variant<int32_t, bool, float, SaveString, SaveEnum, std::vector<int32_t>, std::vector<bool>,
                               std::vector<float>, std::vector<std::string>>;

// "int32", "bool", "float32", "string", "null string", "enum", "int32 list", ... for messages.
std::string SaveTypeName(const SaveValue& value);

namespace detail {

template <class T>
inline constexpr bool kIsSaveList = std::is_same_v<T, std::vector<int32_t>> || std::is_same_v<T, std::vector<bool>> ||
                                    std::is_same_v<T, std::vector<float>> ||
                                    std::is_same_v<T, std::vector<std::string>>;

template <class T>
inline constexpr bool kIsSaveReadable =
    std::is_enum_v<T> || std::is_same_v<T, int32_t> || std::is_same_v<T, bool> || std::is_same_v<T, float> ||
    std::is_same_v<T, std::string> || std::is_same_v<T, SaveString> || kIsSaveList<T>;

template <class T>
inline constexpr bool kDependentFalse = false;

template <class T>
std::string WantedTypeName() {
  if constexpr (std::is_enum_v<T>) return "enum";
  else if constexpr (std::is_same_v<T, int32_t>) return "int32";
  else if constexpr (std::is_same_v<T, bool>) return "bool";
  else if constexpr (std::is_same_v<T, float>) return "float32";
  else if constexpr (std::is_same_v<T, std::string>) return "a non-null string";
  else if constexpr (std::is_same_v<T, SaveString>) return "string";
  else if constexpr (std::is_same_v<T, std::vector<int32_t>>) return "int32 list";
  else if constexpr (std::is_same_v<T, std::vector<bool>>) return "bool list";
  else if constexpr (std::is_same_v<T, std::vector<float>>) return "float32 list";
  else return "string list";
}

// Throws SaveTypeMismatch; kept out of line so the templates stay small.
[[noreturn]] void ThrowTypeMismatch(std::string_view file, std::string_view key, const SaveValue& stored,
                                    const std::string& wanted);

}  // namespace detail

// int32, bool, float, strings (std::string, string_view, literals; nullptr, a null char pointer or
// std::nullopt for null),
// the four list types, and any enum of at most 32 bits. Other types (double, int64, ...) do not compile:
// the caller converts, so nothing narrows silently.
template <class T>
SaveValue ToSaveValue(const T& value) {
  if constexpr (std::is_enum_v<T>) {
    static_assert(sizeof(T) <= sizeof(int32_t), "enums are stored as int32");
    return SaveValue(std::in_place_type<SaveEnum>,
                     SaveEnum{static_cast<int32_t>(static_cast<std::underlying_type_t<T>>(value))});
  } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, float> ||
                       std::is_same_v<T, SaveString> || detail::kIsSaveList<T>) {
    return SaveValue(std::in_place_type<T>, value);
  } else if constexpr (std::is_same_v<T, std::nullptr_t> || std::is_same_v<T, std::nullopt_t>) {
    return SaveValue(std::in_place_type<SaveString>, std::nullopt);
  } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
    if (value == nullptr) return SaveValue(std::in_place_type<SaveString>, std::nullopt);
    return SaveValue(std::in_place_type<SaveString>, std::string(value));
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return SaveValue(std::in_place_type<SaveString>, std::string(std::string_view(value)));
  } else {
    static_assert(detail::kDependentFalse<T>,
                  "save files store int32, bool, float, string, their lists and enums only");
  }
}

// The stored value as T, or SaveTypeMismatch naming key and file. An enum type accepts any stored enum;
// std::string refuses a null string (read SaveString to accept it).
template <class T>
T FromSaveValue(const SaveValue& value, std::string_view key, std::string_view file) {
  static_assert(detail::kIsSaveReadable<T>, "save files store int32, bool, float, string, their lists and enums only");
  if constexpr (std::is_enum_v<T>) {
    if (const auto* e = std::get_if<SaveEnum>(&value))
      return static_cast<T>(static_cast<std::underlying_type_t<T>>(e->value));
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (const auto* s = std::get_if<SaveString>(&value); s && s->has_value()) return **s;
  } else {
    if (const auto* v = std::get_if<T>(&value)) return *v;
  }
  detail::ThrowTypeMismatch(file, key, value, detail::WantedTypeName<T>());
}

}  // namespace engine
