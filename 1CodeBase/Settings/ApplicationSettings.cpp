/*
 * Applies the frame pacing on waking; 60 frames a second leaves each about 16.7 ms.
 */
#include "1CodeBase/Settings/ApplicationSettings.h"

#include "engine/platform/Application.h"

namespace _1CodeBase::Settings {

void ApplicationSettings::OnWake() {
  engine::platform::Application::SetTargetFrameRate(60);
  engine::platform::Application::SetVSyncCount(0);
}

}  // namespace _1CodeBase::Settings
