#pragma once
// A translated text: the text its component shows when it wakes is the key, and the component
// shows the key's text in the chosen language from then on.
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "publisher-sdk/Core/BaseManager.h"

#include <string>

namespace Stellkit {

class I18nElement : public BaseManager {
 public:
  I18nElement() = default;
  I18nElement(const I18nElement& other) : BaseManager(other), _key(other._key) {}

  void UpdateText();
  const std::string& Key() const { return _key; }

  // The engine has one kind of text component; the second kind is never found.
  bool usingTMPro = false;

 protected:
  void OnWake() override;
  void OnDestroyNotQuitting() override;

 private:
  std::string _key;
  engine::Ref<engine::ui::Text> _text;
  bool _registered = false;
};

}  // namespace Stellkit
