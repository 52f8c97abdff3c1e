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

// The type a typed load asks for, as a test of whether an asset is one.
using AssetType = bool (*)(const Asset*);
template <class T>
inline constexpr AssetType kAssetType = [](const Asset* a) { return dynamic_cast<const T*>(a) != nullptr; };

}  // namespace engine
