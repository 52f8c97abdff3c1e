#pragma once
// A one-line text entry. A click focuses it; while focused, typed text is appended (up to the
// character limit, 0 for none) and backspace removes the last character; losing the selection
// ends the edit. The text is shown in its text component, the placeholder only while empty.
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

#include <string>
#include <string_view>

namespace engine::ui {

class InputField : public Selectable, public IPointerClickHandler {
 public:
  const std::string& GetText() const { return _text; }
  // Raises the change event when the text differs.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  Text* TextComponent() const { return _textComponent.Get(); }
  void SetTextComponent(Text* text);
  Graphic* Placeholder() const { return _placeholder.Get(); }
  void SetPlaceholder(Graphic* placeholder);
  int CharacterLimit() const { return _characterLimit; }
  void SetCharacterLimit(int limit) { _characterLimit = limit; }

  UiEvent<InputField, std::string>& OnValueChanged() { return _onValueChanged; }
  UiEvent<InputField, std::string>& OnEndEdit() { return _onEndEdit; }

  bool IsFocused() const { return _focused; }
  void ActivateInputField();
  // Ends the edit (raising the end event) when focused.
  void DeactivateInputField();
  void AppendText(std::string_view utf8);
  void DeleteBackward();

  void OnPointerClick(PointerEventData& data) override;
  void OnDeselect() override;

 protected:
  void OnEnabled() override { Refresh(); }

 private:
  void Refresh();

  std::string _text;
  Ref<Text> _textComponent;
  Ref<Graphic> _placeholder;
  int _characterLimit = 0;
  bool _focused = false;
  UiEvent<InputField, std::string> _onValueChanged;
  UiEvent<InputField, std::string> _onEndEdit;
};

}  // namespace engine::ui
