#pragma once
// The device's network reachability, polled every frame by whoever needs it. The desktop build
// reports the local network unless its debug toggle says offline; tests set a recording fake.
#include <atomic>
#include <memory>

namespace engine::platform {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class INetworkReachability {
 public:
  virtual ~INetworkReachability() = default;
  virtual NetworkReachability Reachability() const = 0;
};

// Online (local network) until the debug toggle turns it off.
class DesktopNetworkReachability : public INetworkReachability {
 public:
  NetworkReachability Reachability() const override;
  // Flips between online and offline and logs the new state.
  void ToggleOffline();
  bool Offline() const { return _offline; }

 private:
  std::atomic<bool> _offline{false};
};

class FakeNetworkReachability : public INetworkReachability {
 public:
  NetworkReachability Reachability() const override { return reachability; }
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
};

INetworkReachability& Network();
// nullptr restores the desktop implementation.
void SetNetwork(std::shared_ptr<INetworkReachability> network);

}  // namespace engine::platform
