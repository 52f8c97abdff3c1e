#pragma once
#include "1CodeBase/Infrastructure/UI/ILoadingPanel.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace _1CodeBase::Infrastructure::UI {

// The loading screen, shown from boot until the menu is first entered.
class LoadingPanel : public engine::Component, public ILoadingPanel {
 public:
  void Show() override;
  void Hide() override;

  engine::Ref<engine::ui::Text> _loadingText;

 protected:
  void OnFirstFrame() override;

 private:
  // Runs for as long as the panel exists, hidden or not; it ends with the panel.
  engine::Task<> LoadingAnimation(engine::Owned = {});
};

}  // namespace _1CodeBase::Infrastructure::UI
