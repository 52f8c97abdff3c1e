#pragma once
// Typed text for the focused input field. The window (or a test) reports text as the system
// composes it, a backspace and the end of an edit; the enabled event system hands them, once per
// frame after the pointer events, to the input field of the selected object when it is focused.
#include <string>
#include <vector>

namespace engine::ui {

class TextInputFeed {
 public:
  static void Type(std::string utf8);
  static void Backspace();
  // Return: ends the edit.
  static void Submit();
  static void Clear();

  struct Event {
    enum class Kind { Text, Backspace, Submit };
    Kind kind;
    std::string text;
  };
  static std::vector<Event> Take();
};

}  // namespace engine::ui
