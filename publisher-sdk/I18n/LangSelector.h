#pragma once
// One language button of the settings panel: shows its flag and, when tapped, sets its language.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <functional>
#include <string>

namespace Stellkit {

class LangSelector : public engine::Component {
 public:
  LangSelector() = default;
  LangSelector(const LangSelector& other) : engine::Component(other), bLang(other.bLang), icon(other.icon) {}

  engine::Ref<engine::ui::Button> bLang;  // editor-supplied
  engine::Ref<engine::ui::Image> icon;    // editor-supplied

  void Init(const std::string& lang, std::function<void()> onChoose);
  const std::string& Lang() const { return _lang; }

 private:
  std::string _lang;
  engine::Subscription _click;
};

}  // namespace Stellkit
