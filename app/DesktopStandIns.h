#pragma once
// What a person at the desktop gets for the device services: the haptics pulses flash the screen,
// and Ctrl+N toggles the network off and on (the offline panel shows while it is off).
namespace engine {
class Engine;
}

namespace forgerun_app {

// Makes the persistent overlay object that does both; call once the engine exists.
void InstallDesktopStandIns(engine::Engine& engine);

}  // namespace forgerun_app
