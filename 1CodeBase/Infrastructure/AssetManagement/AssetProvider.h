#pragma once
#include "1CodeBase/Infrastructure/AssetManagement/IAssetProvider.h"

#include <utility>
#include <vector>

namespace _1CodeBase::Infrastructure::AssetManagement {

// Keeps exactly one load per key: every request for a key shares it, a failed one included,
// until the cache is cleared.
class AssetProvider : public IAssetProvider {
 public:
  engine::Task<> InitializeAsync() override;
  engine::Task<engine::Asset*> LoadAsset(std::string key, engine::AssetType type) override;
  engine::Task<std::vector<std::string>> GetAssetsListByLabel(std::string label,
                                                              std::optional<std::type_index> type) override;
  using IAssetProvider::GetAssetsListByLabel;
  engine::Task<> WarmupAssetsByLabel(std::string label) override;
  engine::Task<> ReleaseAssetsByLabel(std::string label) override;
  // Releases every cached load and empties the cache; a failed release is reported after all
  // the others were released.
  void Cleanup() override;

  std::size_t CachedCount() const { return _assetRequests.size(); }
  bool IsCached(const std::string& key) const;

 private:
  engine::AssetHandle* Find(const std::string& key);
  // In insertion order, which is the order the cache is released in.
  std::vector<std::pair<std::string, engine::AssetHandle>> _assetRequests;
};

}  // namespace _1CodeBase::Infrastructure::AssetManagement
