#include "engine/ui/Dropdown.h"

#include <algorithm>

namespace engine::ui {

int Dropdown::Clamped(int value) const {
  if (_options.empty()) return 0;
  return std::clamp(value, 0, static_cast<int>(_options.size()) - 1);
}

void Dropdown::SetOptions(std::vector<OptionData> options) {
  _options = std::move(options);
  _value = Clamped(_value);
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (auto& t : texts) _options.push_back({t, nullptr});
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
  _options.insert(_options.end(), options.begin(), options.end());
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  _options.clear();
  _value = 0;
  RefreshShownValue();
}

void Dropdown::SetValueWithoutNotify(int value) {
  _value = Clamped(value);
  RefreshShownValue();
}

void Dropdown::SetValue(int value) {
  int old = _value;
  SetValueWithoutNotify(value);
  _expanded = false;
  if (_value != old) _onValueChanged.Invoke(_value);
}

void Dropdown::SetCaptionText(Text* text) {
  _caption = text;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (auto* caption = _caption.Get()) caption->SetText(_options.empty() ? std::string() : _options[_value].text);
}

void Dropdown::Show() {
  if (IsInteractable()) _expanded = true;
}

void Dropdown::OnPointerClick(PointerEventData& data) {
  if (data.button != PointerButton::Left || !IsInteractable()) return;
  if (_expanded) Hide();
  else Show();
}

}  // namespace engine::ui
