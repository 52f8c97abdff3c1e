#pragma once
// An empty marker: the editor tooling finds the SDK's root by it.
#include "engine/core/Component.h"

namespace Stellkit {

class ZPManagerEditor : public engine::Component {};

}  // namespace Stellkit
