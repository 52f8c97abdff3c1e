/*
 * Turns the description's list syntax and numbers into values, and compares a binding with a mask.
 * ParseNameAndParametersList cuts a text at the semicolons outside parentheses and hands each
 * trimmed piece to ParseOne, which splits the name from its key=value parameters. Nothing here
 * keeps state, and bad syntax is thrown as std::invalid_argument with the offending text quoted.
 */
#include "engine/input/InputBinding.h"

#include "engine/input/SameText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

namespace engine::input {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

using detail::SameText;

bool IsName(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  });
}

// Expects trimmed text, because the closing ')' is looked for in the very last character.
NameAndParameters ParseOne(std::string_view text) {
  NameAndParameters out;
  auto open = text.find('(');
  std::string_view name = Trim(text.substr(0, open));
  if (!IsName(name)) throw std::invalid_argument("'" + std::string(text) + "' has no valid name");
  out.name = name;
  if (open == std::string_view::npos) return out;
  if (text.back() != ')') throw std::invalid_argument("'" + std::string(text) + "' lacks its closing ')'");
  // The check above guarantees a ')' after the '(', so the length cannot wrap below zero: "A()"
  // gives 3 - 1 - 2 = 0.
  std::string_view inner = Trim(text.substr(open + 1, text.size() - open - 2));
  if (inner.empty()) return out;
  std::size_t start = 0;
  // Runs once more at start == size, so the empty item after the comma in "a=1," is refused rather
  // than dropped.
  while (start <= inner.size()) {
    auto comma = inner.find(',', start);
    std::string_view item = inner.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    auto eq = item.find('=');
    std::string_view key = Trim(item.substr(0, eq));
    if (eq == std::string_view::npos || !IsName(key) || Trim(item.substr(eq + 1)).empty())
      throw std::invalid_argument("'" + std::string(text) + "' has a malformed parameter '" + std::string(Trim(item)) + "'");
    out.parameters.emplace_back(std::string(key), std::string(Trim(item.substr(eq + 1))));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}

}  // namespace

// The first match wins when a key is given twice.
std::optional<std::string> NameAndParameters::Parameter(std::string_view key) const {
  for (const auto& [k, v] : parameters)
    if (SameText(k, key)) return v;
  return std::nullopt;
}

std::vector<NameAndParameters> ParseNameAndParametersList(std::string_view text) {
  std::vector<NameAndParameters> out;
  text = Trim(text);
  if (text.empty()) return out;
  std::size_t start = 0;
  int depth = 0;
  // The extra pass at i == size closes the last item. For "A(b=1);C" the cut at 6 yields "A(b=1)"
  // and the end at 8 yields "C"; "A;" fails on its empty second item.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] == '(') ++depth;
    if (i < text.size() && text[i] == ')') --depth;
    if (depth < 0 || depth > 1) throw std::invalid_argument("'" + std::string(text) + "' has unbalanced parentheses");
    if (i == text.size() || (text[i] == ';' && depth == 0)) {
      if (depth != 0) throw std::invalid_argument("'" + std::string(text) + "' has unbalanced parentheses");
      out.push_back(ParseOne(Trim(text.substr(start, i - start))));
      start = i + 1;
    }
  }
  return out;
}

float ParseNumber(std::string_view text) {
  text = Trim(text);
  float value = 0.0f;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so "1.5x" is caught by end falling
  // short.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty())
    throw std::invalid_argument("'" + std::string(text) + "' is not a number");
  return value;
}

// Empty mask fields accept anything. mask.groups is compared as one group name with each of this
// binding's groups in turn.
bool InputBinding::Matches(const InputBinding& mask) const {
  auto field = [](const std::string& want, const std::string& have) { return want.empty() || SameText(want, have); };
  if (!field(mask.name, name) || !field(mask.id, id) || !field(mask.path, path) || !field(mask.action, action))
    return false;
  if (mask.groups.empty()) return true;
  std::string_view g = groups;
  std::size_t start = 0;
  while (start <= g.size()) {
    auto semi = g.find(';', start);
    if (SameText(Trim(g.substr(start, semi == std::string_view::npos ? std::string_view::npos : semi - start)), mask.groups))
      return true;
    if (semi == std::string_view::npos) break;
    start = semi + 1;
  }
  return false;
}

}  // namespace engine::input
