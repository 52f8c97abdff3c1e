#pragma once
#include "1CodeBase/UI/RateUs/IRatePopup.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Subscription.h"
#include "publisher-sdk/RatePopup/ZPRatePopup.h"

namespace _1CodeBase::UI::RateUs {

// The rate-us panel's link to the publisher SDK's popup: shows it, and passes on its rate event.
class ZepRatePopup : public engine::Component, public IRatePopup {
 public:
  void Show(int initialValue) override {
    if (auto* popup = _popup.Get()) popup->Show(initialValue);
  }

  // Set in the screen template.
  engine::Ref<Stellkit::ZPRatePopup> _popup;

 protected:
  void OnWake() override {
    _rated = Stellkit::ZPRatePopup::OnRate.Subscribe([this] { RaiseRate(); });
  }

 private:
  engine::Subscription _rated;
};

}  // namespace _1CodeBase::UI::RateUs
