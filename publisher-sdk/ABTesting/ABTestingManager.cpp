/*
 * Puts the player in one A/B sample by an even random draw and answers questions about it. The
 * first call to GetPlayerSample draws if the data manager holds no sample, reads the stored one
 * back and caches it for the life of this object. The data manager must therefore be reachable by
 * then, or an empty sample is cached. Names carry the configured version as a prefix, and a stored
 * sample is not redrawn when that version changes.
 */
#include "publisher-sdk/ABTesting/ABTestingManager.h"

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "publisher-sdk/Data/ZPDataManager.h"
#include "publisher-sdk/ZPManager.h"

namespace Stellkit {
namespace {

std::string Trim(const std::string& s) {
  auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  auto last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

}  // namespace

void ABTestingManager::OnWake() {
  if (auto* root = Root()) root->RegisterManager(*this);
}

// With the debug log on, this call may itself make the draw.
void ABTestingManager::OnFirstFrame() {
  auto* root = Root();
  if (root && root->zpConfig.ABDebugLog) engine::Log::Info("[AB Testing] : " + GetPlayerSample());
}

std::string ABTestingManager::GetPlayerSample() {
  if (_known) return _sample;
  GenerateSample();
  _sample = GetSample();
  _known = true;
  auto* root = Root();
  // The forced sample replaces only the cached value, so the stored draw survives and returns once
  // forcing is off.
  if (root && root->IsTestBuild() && !root->zpConfig.ABForcedSample.empty())
    _sample = ConvertSample(root->zpConfig.ABForcedSample, false);
  return _sample;
}

// With version 3, " red " becomes "3-red", or just "red" when allVersion is set.
std::string ABTestingManager::ConvertSample(const std::string& sample, bool allVersion) const {
  if (allVersion) return Trim(sample);
  auto* root = Root();
  return std::to_string(root ? root->zpConfig.ABVersion : 1u) + "-" + Trim(sample);
}

// The control group is added here, so two configured samples make three groups of one third each.
std::vector<std::string> ABTestingManager::GetABSamples() const {
  auto* root = Root();
  if (!root || root->zpConfig.ABSamples.empty()) return {};
  std::vector<std::string> out{ConvertSample("control", false)};
  for (auto& s : root->zpConfig.ABSamples) out.push_back(ConvertSample(s, false));
  return out;
}

float ABTestingManager::GetABPercent() const {
  auto n = GetABSamples().size();
  return n == 0 ? 0.0f : 1.0f / static_cast<float>(n);
}

void ABTestingManager::GenerateSample() {
  if (IsSample()) return;
  auto samples = GetABSamples();
  float r = engine::Random::Value();
  float percent = GetABPercent();
  std::string chosen;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // With three groups, a draw of 0.5 fails against 0.333 and passes against 0.667, which picks
    // the second.
    if (r < percent * static_cast<float>(i + 1)) {
      chosen = samples[i];
      break;
    }
  }
  // The draw includes 1, which no half-open slice holds: it belongs to the last sample.
  if (chosen.empty() && !samples.empty()) chosen = samples.back();
  SetSample(chosen);
}

// Answers can be memoised because the player's sample no longer changes once it is known.
bool ABTestingManager::IsPlayerSample(const std::string& sample) {
  auto it = _results.find(sample);
  if (it != _results.end()) return it->second;
  bool is = GetPlayerSample() == ConvertSample(sample, false);
  _results.emplace(sample, is);
  return is;
}

bool ABTestingManager::IsPlayerSampleContains(const std::string& text) {
  std::string sample = GetPlayerSample();
  auto* root = Root();
  std::string prefix = std::to_string(root ? root->zpConfig.ABVersion : 1u) + "-";
  // A sample kept from another version fails here: "1-red" does not match once the version is 2.
  // The dash keeps version 1 from matching "12-red".
  if (sample.rfind(prefix, 0) != 0) return false;
  return sample.find(text) != std::string::npos;
}

void ABTestingManager::SetSample(const std::string& sample) {
  auto* root = Root();
  if (auto* data = root ? root->dataManager() : nullptr) data->SetPlayerSample(sample);
}

std::string ABTestingManager::GetSample() const {
  auto* root = Root();
  auto* data = root ? root->dataManager() : nullptr;
  return data ? data->GetPlayerSample() : std::string();
}

bool ABTestingManager::IsSample() const {
  auto* root = Root();
  auto* data = root ? root->dataManager() : nullptr;
  return data && data->HasPlayerSample();
}

}  // namespace Stellkit
