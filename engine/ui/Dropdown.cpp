/*
 * Keeps a chosen index within a list of options and shows its text in a caption, and builds the
 * open list as child objects on demand. A click on the control toggles Show and Hide; a click on a
 * row goes through its DropdownItem to SetValue, which clamps, refreshes the caption, closes the
 * list and then raises the change event. The other ways to alter the value raise no event.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine::ui {
namespace {

// Drawn above every screen.
constexpr int kListSortingOrder = 32000;

// One row of the open list; it takes the press itself, so the control under it never does.
class DropdownItem : public UiBehaviour, public IPointerDownHandler, public IPointerClickHandler {
 public:
  Ref<Dropdown> owner;
  int index = 0;
  // Empty, but needed: without a handler here the search for a press target would go on up the
  // parents and could reach the dropdown.
  void OnPointerDown(PointerEventData&) override {}
  void OnPointerClick(PointerEventData& data) override {
    if (data.button != PointerButton::Left) return;
    if (auto* d = owner.Get()) d->SetValue(index);
  }
};

}  // namespace

// With 3 options, 7 becomes 2 and -1 becomes 0. The empty case returns first because std::clamp is
// undefined when its upper bound (-1 here) is below the lower.
int Dropdown::Clamped(int value) const {
  if (_options.empty()) return 0;
  return std::clamp(value, 0, static_cast<int>(_options.size()) - 1);
}

// A shorter set can move the value without an event: 5 becomes 1 when two options remain.
void Dropdown::SetOptions(std::vector<OptionData> options) {
  _options = std::move(options);
  _value = Clamped(_value);
  RefreshShownValue();
}

// Appending cannot put the value out of range, so no clamping is needed; the refresh matters when
// the first options arrive.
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

// Compares after clamping: with 3 options and a value of 2, SetValue(9) raises nothing but still
// closes the list. Hide comes before the event, so listeners see a closed dropdown.
void Dropdown::SetValue(int value) {
  int old = _value;
  SetValueWithoutNotify(value);
  Hide();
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
  if (!IsInteractable() || _expanded) return;
  _expanded = true;
  auto* own = Object().GetTransformAs<RectTransform>();
  // Rows are as tall as the control, at least 1, or 60 when it has no RectTransform.
  float rowHeight = own ? std::max(own->GetRect().Height(), 1.0f) : 60.0f;
  int fontSize = _caption ? _caption->FontSize() : 14;

  auto& list = Object().CreateChild("Dropdown List");
  _list = &list;
  auto& rect = RectTransform::Ensure(list);
  // Anchored to the control's bottom edge with its pivot at the top, the list hangs below it;
  // three rows of 40 give a height of 120.
  rect.SetAnchors({0, 0}, {1, 0});
  rect.SetPivot({0.5f, 1.0f});
  rect.SetAnchoredPosition({0, 0});
  rect.SetSizeDelta({0, rowHeight * static_cast<float>(_options.size())});
  auto& canvas = list.AddComponent<Canvas>();
  canvas.SetOverrideSorting(true);
  canvas.SetSortingOrder(kListSortingOrder);
  list.AddComponent<Image>().SetColor({0.9f, 0.9f, 0.9f, 1.0f});
  for (std::size_t i = 0; i < _options.size(); ++i) {
    auto& row = list.CreateChild("Item " + std::to_string(i));
    auto& rowRect = RectTransform::Ensure(row);
    // Rows are placed from the list's top edge downwards: with a height of 40, row 2 sits at -80.
    rowRect.SetAnchors({0, 1}, {1, 1});
    rowRect.SetPivot({0.5f, 1.0f});
    rowRect.SetAnchoredPosition({0, -rowHeight * static_cast<float>(i)});
    rowRect.SetSizeDelta({0, rowHeight});
    bool chosen = static_cast<int>(i) == _value;
    row.AddComponent<Image>().SetColor(chosen ? glm::vec4(0.75f, 0.85f, 1.0f, 1.0f) : glm::vec4(1.0f));
    auto& item = row.AddComponent<DropdownItem>();
    item.owner = this;
    item.index = static_cast<int>(i);
    auto& label = row.CreateChild("Item Label");
    auto& labelRect = RectTransform::Ensure(label);
    labelRect.SetAnchors({0, 0}, {1, 1});
    labelRect.SetOffsetMin({16, 0});
    labelRect.SetOffsetMax({-16, 0});
    auto& text = label.AddComponent<Text>();
    text.SetText(_options[i].text);
    text.SetFontSize(fontSize);
    text.SetColor({0, 0, 0, 1});
    text.SetAlignment(TextAnchor::MiddleLeft);
    // The label lets hits through to the row's own Image.
    text.SetRaycastTarget(false);
  }
}

// Can be called when already closed. While the engine is quitting or gone, the list is only
// forgotten, not destroyed here.
void Dropdown::Hide() {
  _expanded = false;
  auto* engine = Engine::CurrentOrNull();
  if (auto* list = _list.Get(); list && engine && !engine->IsQuitting()) engine->Destroy(*list);
  _list = nullptr;
}

void Dropdown::OnDisabled() {
  Selectable::OnDisabled();
  Hide();
}

void Dropdown::OnPointerClick(PointerEventData& data) {
  if (data.button != PointerButton::Left || !IsInteractable()) return;
  if (_expanded) Hide();
  else Show();
}

}  // namespace engine::ui
