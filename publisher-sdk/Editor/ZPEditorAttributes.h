#pragma once
// Inspector annotations of configuration fields: what the editor tooling's drawers read to show,
// hide or lock a field. Nothing reads them at run time.
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

namespace Stellkit {

// An enumeration value's text for the enum-show annotation: the enumeration supplies ToString(E)
// where it has names, else the number is its text.
template <class E>
std::string EnumText(E value) {
  if constexpr (requires { ToString(value); }) return ToString(value);
  else return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

// Shown only when the named bool field has the value.
struct ZpBoolShowAttribute {
  std::string ConditionalSourceField;
  bool ShowWhenEqualToValue = false;
};

// Hidden when the named enumeration field has one of the values.
struct ZpEnumShowAttribute {
  ZpEnumShowAttribute() = default;
  template <class E>
  ZpEnumShowAttribute(std::string conditionalSourceField, std::initializer_list<E> values) {
    Setup(std::move(conditionalSourceField), values);
  }
  // Values as their names; `name` gives an enumeration value's text.
  template <class E>
  void Setup(std::string conditionalSourceField, std::initializer_list<E> values) {
    ConditionalSourceField = std::move(conditionalSourceField);
    HideWhenEqualToValues.clear();
    for (E v : values) HideWhenEqualToValues.push_back(EnumText(v));
  }
  std::string ConditionalSourceField;
  std::vector<std::string> HideWhenEqualToValues;
};

// Shown when the named flags field matches one of the values.
struct ZpFlagShowAttribute {
  ZpFlagShowAttribute() = default;
  template <class E>
  ZpFlagShowAttribute(std::string conditionalSourceField, std::initializer_list<E> values) {
    Setup(std::move(conditionalSourceField), values);
  }
  template <class E>
  void Setup(std::string conditionalSourceField, std::initializer_list<E> values) {
    ConditionalSourceField = std::move(conditionalSourceField);
    ShowWhenEqualToValues.clear();
    for (E v : values) ShowWhenEqualToValues.push_back(static_cast<int>(v));
  }
  std::string ConditionalSourceField;
  std::vector<int> ShowWhenEqualToValues;
};

// Shown when the named predicate holds.
struct ZpPredicateShowAttribute {
  std::string Predicate;
};

struct ZpReadOnlyAttribute {};
// Edited with a chooser of the sorting layers.
struct ZpSortingLayerSelectorAttribute {};
// Edited with a chooser of the object tags.
struct ZpTagSelectorAttribute {
  bool UseDefaultTagFieldDrawer = false;
};

}  // namespace Stellkit
