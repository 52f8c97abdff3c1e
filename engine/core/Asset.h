#pragma once
#include <string>

namespace engine {

// Anything the asset catalogue or the built-in resources hand out.
class Asset {
 public:
  virtual ~Asset() = default;
  const std::string& AssetName() const { return _assetName; }
  void SetAssetName(std::string name) { _assetName = std::move(name); }

 private:
  std::string _assetName;
};

}  // namespace engine
