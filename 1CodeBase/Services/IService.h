#pragma once

namespace _1CodeBase::Services {

// Marker of every service the container hands out.
class IService {
 public:
  virtual ~IService() = default;
};

}  // namespace _1CodeBase::Services
