#pragma once
#include "engine/core/Asset.h"

#include <string>

namespace engine {

// A text resource (configuration JSON, input descriptions, texts).
class TextAsset : public Asset {
 public:
  explicit TextAsset(std::string text) : _text(std::move(text)) {}
  const std::string& Text() const { return _text; }

 private:
  std::string _text;
};

}  // namespace engine
