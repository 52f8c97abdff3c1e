#pragma once
// Built-in resources: assets registered by path (lazily built on first load) and loaded
// synchronously. Paths are like "Infrastructure/CoroutineRunner" or "StaticData/PlayerConfig".
#include "engine/core/Asset.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Resources {
 public:
  using Factory = std::function<std::shared_ptr<Asset>()>;

  static void Register(const std::string& path, Factory factory);
  static void Register(const std::string& path, std::shared_ptr<Asset> asset);
  static bool Has(const std::string& path);
  // Nothing when the path is unknown or holds another type.
  template <class T>
  static T* Load(const std::string& path) {
    return dynamic_cast<T*>(LoadAsset(path));
  }
  // Every asset of the type directly in the folder or below it, in path order.
  template <class T>
  static std::vector<T*> LoadAll(const std::string& folder) {
    std::vector<T*> out;
    for (Asset* a : LoadAllAssets(folder))
      if (auto* t = dynamic_cast<T*>(a)) out.push_back(t);
    return out;
  }
  // The same, sharing ownership (for holders such as an image's sprite).
  template <class T>
  static std::shared_ptr<T> LoadShared(const std::string& path) {
    return std::dynamic_pointer_cast<T>(LoadAssetShared(path));
  }
  static Asset* LoadAsset(const std::string& path);
  static std::shared_ptr<Asset> LoadAssetShared(const std::string& path);
  static std::vector<Asset*> LoadAllAssets(const std::string& folder);
  // Forgets every registration (tests).
  static void Clear();
};

}  // namespace engine
