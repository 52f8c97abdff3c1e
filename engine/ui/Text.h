#pragma once
#include "engine/core/Component.h"

#include <string>

namespace engine {

// A text element of a screen.
class Text : public Component {
 public:
  const std::string& GetText() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }

 private:
  std::string _text;
};

}  // namespace engine
