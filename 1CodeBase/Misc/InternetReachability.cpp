/*
 * Compares the network state with the panel on each refresh.
 */
#include "1CodeBase/Misc/InternetReachability.h"

#include "engine/platform/NetworkReachability.h"

namespace _1CodeBase::Misc {

void InternetReachability::Refresh() {
  auto* panel = _enableInternetPanel.Get();
  if (!panel) return;
  bool offline = engine::platform::Network().Reachability() == engine::platform::NetworkReachability::NotReachable;
  // Switches only on a difference, since this runs every frame.
  if (panel->ActiveSelf() != offline) panel->SetActive(offline);
}

}  // namespace _1CodeBase::Misc
