#pragma once
// A binding as the description gives it, and the "Name(a=1,b=2);Other" lists of interactions,
// processors and composites.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::input {

struct NameAndParameters {
  std::string name;
  std::vector<std::pair<std::string, std::string>> parameters;

  std::optional<std::string> Parameter(std::string_view key) const;
};

// Throws std::invalid_argument on bad syntax; an empty text gives an empty list.
std::vector<NameAndParameters> ParseNameAndParametersList(std::string_view text);
// A number in the description's invariant notation ("-10", "0.06"); throws std::invalid_argument.
float ParseNumber(std::string_view text);

struct InputBinding {
  std::string name;
  std::string id;
  std::string path;
  std::string interactions;
  std::string processors;
  std::string groups;  // ';'-separated binding groups
  std::string action;
  bool isComposite = false;
  bool isPartOfComposite = false;

  // As a mask: every non-empty field of the mask matches (groups: any one of the binding's).
  bool Matches(const InputBinding& mask) const;
};

}  // namespace engine::input
