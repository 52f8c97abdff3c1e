#include "publisher-sdk/ABTesting/ABTestingManager.h"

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

std::string ABTestingManager::GetPlayerSample() {
  if (!_known) {
    _sample = GetSample();
    _known = true;
  }
  return _sample;
}

std::string ABTestingManager::ConvertSample(const std::string& sample, bool allVersion) const {
  if (allVersion) return Trim(sample);
  auto* root = Root();
  return std::to_string(root ? root->zpConfig.ABVersion : 1u) + "-" + Trim(sample);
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
