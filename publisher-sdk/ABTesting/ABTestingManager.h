#pragma once
// The A/B sample of this installation, as far as the session statistics need it: the stored
// sample, never drawn here (the drawing and the forced sample come with the A/B screens).
#include "publisher-sdk/Core/BaseManager.h"

#include <string>
#include <vector>

namespace Stellkit {

class ABTestingManager : public BaseManager {
 public:
  ABTestingManager() = default;
  ABTestingManager(const ABTestingManager& other) : BaseManager(other) {}

  // The stored sample, "" when none is stored.
  std::string GetPlayerSample();
  std::string ConvertSample(const std::string& sample, bool allVersion) const;
  void SetSample(const std::string& sample);
  std::string GetSample() const;
  bool IsSample() const;

 protected:
  void OnWake() override;

 private:
  std::string _sample;
  bool _known = false;
};

}  // namespace Stellkit
