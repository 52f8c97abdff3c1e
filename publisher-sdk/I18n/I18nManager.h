#pragma once
// The chosen language, as far as the SDK needs it here: the stored code, else "EN". Texts and the
// language chooser come with the SDK's screens.
#include "engine/events/Event.h"
#include "publisher-sdk/Core/BaseManager.h"

#include <string>

namespace Stellkit {

class I18nManager : public BaseManager {
 public:
  I18nManager() = default;
  I18nManager(const I18nManager& other) : BaseManager(other) {}

  engine::Event<I18nManager> onChange;
  std::string GetLanguage() const;
  // Stores the code and tells the listeners.
  void SetLanguage(const std::string& lang);
  // No tables are loaded yet: a key is its own text.
  std::string GetString(const std::string& key) const { return key; }

 protected:
  void OnWake() override;
};

}  // namespace Stellkit
