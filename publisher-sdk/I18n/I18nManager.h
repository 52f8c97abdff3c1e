#pragma once
// The chosen language (stored, else the system's on the first start) and the texts that follow it:
// every registered I18nElement is refreshed when the language changes, then onChange is raised.
#include "engine/assets/Sprite.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/events/Event.h"
#include "publisher-sdk/Core/BaseManager.h"
#include "publisher-sdk/I18n/I18nElement.h"
#include "publisher-sdk/I18n/I18nResourcesManager.h"

#include <memory>
#include <string>
#include <vector>

namespace Stellkit {

class I18nManager : public BaseManager {
 public:
  I18nManager() = default;
  I18nManager(const I18nManager& other) : BaseManager(other), i18NResourcesManager(other.i18NResourcesManager) {}

  engine::Ref<I18nResourcesManager> i18NResourcesManager;  // editor-supplied
  engine::Event<> onChange;

  // The text of the key in the stored language; the key itself when there is none.
  std::string GetString(const std::string& key, const engine::SceneObject* debugObject = nullptr) const;
  // The stored code when a table exists for it, else "EN".
  std::string GetLanguage() const;
  // Stores the code (even one without a table), refreshes every element, raises onChange.
  void SetLanguage(const std::string& lang);
  std::shared_ptr<engine::Sprite> GetCurrentSprite() const;
  std::shared_ptr<engine::Sprite> GetLangSprite(const std::string& lang) const;
  void AddElement(I18nElement& element);
  void DelElement(I18nElement& element);
  // On the first start: the system language's code.
  void InitLanguage();

 protected:
  void OnWake() override;

 private:
  I18nResourcesManager* Resources() const;
  std::string StoredLanguage() const;

  std::vector<engine::Ref<I18nElement>> _elements;
};

}  // namespace Stellkit
