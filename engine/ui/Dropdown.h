#pragma once
// A choice among options. The value is the chosen option's index (kept within the options);
// the caption text shows its text. A click opens or closes the list: a child "Dropdown List"
// below the control, drawn above everything else, with one row per option ("Item i"); a click
// on a row chooses it and closes the list.
#include "engine/assets/Sprite.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  struct OptionData {
    std::string text;
    std::shared_ptr<Sprite> image;
  };

  const std::vector<OptionData>& Options() const { return _options; }
  void SetOptions(std::vector<OptionData> options);
  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(const std::vector<OptionData>& options);
  Dropdown() = default;
  // A copy starts closed.
  Dropdown(const Dropdown& other)
      : Selectable(other), _options(other._options), _value(other._value), _caption(other._caption), _onValueChanged(other._onValueChanged) {}

  // Empties the list; the value becomes 0 without a change event.
  void ClearOptions();

  int Value() const { return _value; }
  // Raises the change event when the (clamped) value differs.
  void SetValue(int value);
  void SetValueWithoutNotify(int value);
  Text* CaptionText() const { return _caption.Get(); }
  void SetCaptionText(Text* text);
  void RefreshShownValue();

  UiEvent<int>& OnValueChanged() { return _onValueChanged; }

  bool IsExpanded() const { return _expanded; }
  void Show();
  void Hide();
  // The open list, or null.
  SceneObject* List() const { return _list.Get(); }

  void OnPointerClick(PointerEventData& data) override;

 protected:
  void OnDisabled() override;

 private:
  int Clamped(int value) const;

  std::vector<OptionData> _options;
  int _value = 0;
  Ref<Text> _caption;
  bool _expanded = false;
  Ref<SceneObject> _list;
  UiEvent<int> _onValueChanged;
};

}  // namespace engine::ui
