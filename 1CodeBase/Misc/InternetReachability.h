#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace _1CodeBase::Misc {

// Shows the "turn the network on" panel exactly while the device has no network.
class InternetReachability : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> _enableInternetPanel;

 protected:
  void OnWake() override { Refresh(); }
  void OnFrame() override { Refresh(); }

 private:
  void Refresh();
};

}  // namespace _1CodeBase::Misc
