/*
 * Edits a string at its end and keeps the shown text and the placeholder in step with it. Typing
 * and backspace go through SetText, which leaves the limit and the refresh to SetTextWithoutNotify
 * and then raises the change event. Focus is required for typing and backspace, not for SetText.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/Font.h"

namespace engine::ui {
namespace {
std::size_t CodepointCount(const std::string& s) { return DecodeUtf8(s).size(); }
}  // namespace

void InputField::SetTextWithoutNotify(std::string text) {
  if (_characterLimit > 0) {
    std::u32string cps = DecodeUtf8(text);
    if (cps.size() > static_cast<std::size_t>(_characterLimit)) {
      // Cut at the limit, on a character boundary.
      std::size_t byte = 0;
      for (int i = 0; i < _characterLimit; ++i) {
        // Steps over a lead byte, then over its continuation bytes (10xxxxxx), so a two-byte é
        // counts as one character.
        ++byte;
        while (byte < text.size() && (static_cast<unsigned char>(text[byte]) >> 6) == 0x2) ++byte;
      }
      text.resize(byte);
    }
  }
  _text = std::move(text);
  Refresh();
}

void InputField::SetText(std::string text) {
  std::string old = _text;
  SetTextWithoutNotify(std::move(text));
  // Compared after the cut, so text trimmed back to the old value raises nothing.
  if (_text != old) _onValueChanged.Invoke(_text);
}

void InputField::SetTextComponent(Text* text) {
  _textComponent = text;
  Refresh();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
  _placeholder = placeholder;
  Refresh();
}

void InputField::Refresh() {
  if (auto* t = _textComponent.Get()) t->SetText(_text);
  if (auto* p = _placeholder.Get()) p->SetEnabled(_text.empty());
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  _focused = true;
  Select();
}

void InputField::DeactivateInputField() {
  if (!_focused) return;
  // Cleared before the event, so a handler that ends the edit again returns at once.
  _focused = false;
  _onEndEdit.Invoke(_text);
}

void InputField::AppendText(std::string_view utf8) {
  if (!_focused || utf8.empty()) return;
  if (_characterLimit > 0 && CodepointCount(_text) >= static_cast<std::size_t>(_characterLimit)) return;
  SetText(_text + std::string(utf8));
}

void InputField::DeleteBackward() {
  if (!_focused || _text.empty()) return;
  // Backs up to the last character's lead byte: in "aé" (3 bytes) end goes from 2 to 1, leaving
  // "a".
  std::size_t end = _text.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(_text[end]) >> 6) == 0x2) --end;
  SetText(_text.substr(0, end));
}

void InputField::OnPointerClick(PointerEventData& data) {
  if (data.button != PointerButton::Left) return;
  ActivateInputField();
}

void InputField::OnDeselect() {
  Selectable::OnDeselect();
  DeactivateInputField();
}

}  // namespace engine::ui
