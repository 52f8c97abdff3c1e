#pragma once
// The installation's A/B sample: drawn once, uniformly among the control sample and the configured
// ones, and kept for good (only the debug window replaces it). Test builds may force a sample.
#include "publisher-sdk/Core/BaseManager.h"

#include <map>
#include <string>
#include <vector>

namespace Stellkit {

class ABTestingManager : public BaseManager {
 public:
  ABTestingManager() = default;
  ABTestingManager(const ABTestingManager& other) : BaseManager(other) {}

  std::string GetPlayerSample();
  // allVersion: the trimmed sample; otherwise "ABVersion-sample".
  std::string ConvertSample(const std::string& sample, bool allVersion) const;
  // "ABVersion-control" then every configured sample; empty without configured samples.
  std::vector<std::string> GetABSamples() const;
  float GetABPercent() const;
  bool IsPlayerSample(const std::string& sample);
  bool IsPlayerSampleContains(const std::string& text);
  void SetSample(const std::string& sample);
  std::string GetSample() const;
  bool IsSample() const;
  // Draws and stores a sample unless one is stored (even "").
  void GenerateSample();

 protected:
  void OnWake() override;
  void OnFirstFrame() override;

 private:
  std::string _sample;
  bool _known = false;
  std::map<std::string, bool> _results;
};

}  // namespace Stellkit
