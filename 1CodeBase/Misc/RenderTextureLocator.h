#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace _1CodeBase::Misc {

// Debug aid: when enabled, logs every loaded render texture and the objects that use it (cameras
// drawing into it, renderers whose shared material holds it).
class RenderTextureLocator : public engine::Component {
 public:
  // The lines it writes, in order.
  static std::vector<std::string> Report();

 protected:
  void OnEnabled() override;
};

}  // namespace _1CodeBase::Misc
