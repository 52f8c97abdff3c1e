/*
 * Switches the loading screen on and off, and animates its text in an endless task started on the
 * first frame.
 */
#include "1CodeBase/Infrastructure/UI/LoadingPanel.h"

#include "engine/async/Awaitables.h"
#include "engine/core/SceneObject.h"

namespace _1CodeBase::Infrastructure::UI {

void LoadingPanel::Show() { Object().SetActive(true); }

void LoadingPanel::Hide() { Object().SetActive(false); }

void LoadingPanel::OnFirstFrame() { LoadingAnimation().Forget(); }

engine::Task<> LoadingPanel::LoadingAnimation(engine::Owned) {
  const std::string baseText = "Loading";
  for (;;) {
    for (int i = 0; i < 4; ++i) {
      _loadingText->SetText(baseText + std::string(i, '.'));
      co_await engine::DelayMs(250);
    }
    // The next round starts with zero dots, so the bare word stays for two steps, about 500 of
    // 1250 ms.
    _loadingText->SetText(baseText);
    co_await engine::DelayMs(250);
  }
}

}  // namespace _1CodeBase::Infrastructure::UI
