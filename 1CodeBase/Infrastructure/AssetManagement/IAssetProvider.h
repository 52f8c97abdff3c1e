#pragma once
#include "1CodeBase/Services/IService.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/async/Task.h"

#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace _1CodeBase::Infrastructure::AssetManagement {

// What an editor asset reference carries: the key of the asset it points at.
struct AssetReference {
  std::string RuntimeKey;
};

class IAssetProvider : public Services::IService {
 public:
  virtual engine::Task<> InitializeAsync() = 0;
  // A load by key of an asset of the type. The first request for a key decides the type of its
  // one load: a later request of another type shares it and yields nothing unless the asset is
  // of both.
  virtual engine::Task<engine::Asset*> LoadAsset(std::string key, engine::AssetType type) = 0;
  virtual engine::Task<std::vector<std::string>> GetAssetsListByLabel(std::string label,
                                                                      std::optional<std::type_index> type) = 0;
  virtual engine::Task<> WarmupAssetsByLabel(std::string label) = 0;
  virtual engine::Task<> ReleaseAssetsByLabel(std::string label) = 0;
  virtual void Cleanup() = 0;

  template <class TAsset>
  engine::Task<TAsset*> Load(std::string key) {
    engine::Asset* asset = co_await LoadAsset(std::move(key), engine::kAssetType<TAsset>);
    co_return dynamic_cast<TAsset*>(asset);
  }
  template <class TAsset>
  engine::Task<TAsset*> Load(AssetReference assetReference) {
    return Load<TAsset>(assetReference.RuntimeKey);
  }
  template <class TAsset>
  engine::Task<std::vector<std::string>> GetAssetsListByLabel(std::string label) {
    return GetAssetsListByLabel(std::move(label), std::type_index(typeid(TAsset)));
  }
  // One load per key, all started before any is awaited; one failure fails the whole.
  template <class TAsset>
  engine::Task<std::vector<TAsset*>> LoadAll(std::vector<std::string> keys) {
    std::vector<engine::Task<TAsset*>> loads;
    loads.reserve(keys.size());
    for (auto& key : keys) loads.push_back(Load<TAsset>(key));
    co_return co_await engine::AllOf(std::move(loads));
  }
};

}  // namespace _1CodeBase::Infrastructure::AssetManagement
