/*
 * Supplies the process-wide reachability source, a desktop one until SetNetwork replaces it, whose
 * answer depends on a single atomic flag.
 */
#include "engine/platform/NetworkReachability.h"

#include "engine/log/Log.h"

namespace engine::platform {
namespace {
std::shared_ptr<INetworkReachability>& Current() {
  static std::shared_ptr<INetworkReachability> network = std::make_shared<DesktopNetworkReachability>();
  return network;
}
}  // namespace

NetworkReachability DesktopNetworkReachability::Reachability() const {
  return _offline ? NetworkReachability::NotReachable : NetworkReachability::ReachableViaLocalAreaNetwork;
}

void DesktopNetworkReachability::ToggleOffline() {
  // The local copy makes the log report the state stored by this call, even if another thread
  // flips the flag in between.
  bool offline = !_offline.load();
  _offline = offline;
  Log::Info("Network reachability (debug toggle): {}", offline ? "offline" : "online");
}

INetworkReachability& Network() { return *Current(); }

void SetNetwork(std::shared_ptr<INetworkReachability> network) {
  Current() = network ? std::move(network) : std::make_shared<DesktopNetworkReachability>();
}

}  // namespace engine::platform
