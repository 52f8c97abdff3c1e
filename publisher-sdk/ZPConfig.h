#pragma once

namespace Stellkit {

// The SDK's configuration. Only its version so far.
class ZPConfig {
 public:
  static constexpr const char* VERSION = "2.9.1";
};

}  // namespace Stellkit
