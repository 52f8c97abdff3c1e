#pragma once
#include "1CodeBase/UI/IUIRoot.h"
#include "engine/core/Component.h"

namespace _1CodeBase::UI {

// Marks the screen root; every screen hangs under its transform.
class UIRoot : public engine::Component, public IUIRoot {};

}  // namespace _1CodeBase::UI
