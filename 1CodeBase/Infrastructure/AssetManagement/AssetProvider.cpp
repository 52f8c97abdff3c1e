/*
 * Loads assets by key through the engine's catalogue and keeps the handles, so that requests for
 * one key share a load. Warm-up and release by label both turn the label into keys first; warm-up
 * fills the cache through LoadAsset, while release drops the matching entries.
 */
#include "1CodeBase/Infrastructure/AssetManagement/AssetProvider.h"

#include <algorithm>
#include <exception>

namespace _1CodeBase::Infrastructure::AssetManagement {

engine::Task<> AssetProvider::InitializeAsync() { co_await engine::AssetCatalogue::Instance().InitializeAsync(); }

engine::AssetHandle* AssetProvider::Find(const std::string& key) {
  for (auto& [k, handle] : _assetRequests)
    if (k == key) return &handle;
  return nullptr;
}

bool AssetProvider::IsCached(const std::string& key) const {
  return std::any_of(_assetRequests.begin(), _assetRequests.end(), [&](auto& e) { return e.first == key; });
}

engine::Task<engine::Asset*> AssetProvider::LoadAsset(std::string key, engine::AssetType type) {
  // The entry exists before the first suspension, so a second request shares this load.
  engine::AssetHandle handle;
  if (engine::AssetHandle* found = Find(key)) {
    // Copied rather than kept as a pointer, since the vector may grow or lose entries while this
    // coroutine waits.
    handle = *found;
  } else {
    handle = engine::AssetCatalogue::Instance().LoadAsync(key, type);
    _assetRequests.emplace_back(key, handle);
  }
  co_return co_await handle.Wait();
}

engine::Task<std::vector<std::string>> AssetProvider::GetAssetsListByLabel(std::string label,
                                                                           std::optional<std::type_index> type) {
  auto locations = co_await engine::AssetCatalogue::Instance().LocationsByLabel(std::move(label), type);
  std::vector<std::string> keys;
  keys.reserve(locations.size());
  for (auto& key : locations) keys.push_back(key);
  co_return keys;
}

engine::Task<> AssetProvider::WarmupAssetsByLabel(std::string label) {
  auto keys = co_await GetAssetsListByLabel(std::move(label), std::nullopt);
  // The loaded pointers are dropped; the cached handles are what later requests use.
  co_await LoadAll<engine::Asset>(std::move(keys));
}

engine::Task<> AssetProvider::ReleaseAssetsByLabel(std::string label) {
  auto keys = co_await GetAssetsListByLabel(std::move(label), std::nullopt);
  for (auto& key : keys) {
    auto it = std::find_if(_assetRequests.begin(), _assetRequests.end(), [&](auto& e) { return e.first == key; });
    // A label may cover keys that were not loaded, and these are skipped.
    if (it == _assetRequests.end()) continue;
    engine::AssetCatalogue::Instance().Release(it->second);
    _assetRequests.erase(it);
  }
}

void AssetProvider::Cleanup() {
  std::exception_ptr first;
  for (auto& [key, handle] : _assetRequests) {
    try {
      engine::AssetCatalogue::Instance().Release(handle);
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  // Emptied before the rethrow, so a second Cleanup does not release the same handles again.
  _assetRequests.clear();
  if (first) std::rethrow_exception(first);
}

}  // namespace _1CodeBase::Infrastructure::AssetManagement
