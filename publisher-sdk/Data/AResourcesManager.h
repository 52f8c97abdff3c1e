#pragma once
// Loads assets of the built-in resources, with diagnostic lines under the resource-load category.
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/TypeName.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace Stellkit {

class AResourcesManager {
 public:
  template <class T>
  static T* Load(const std::string& path) {
    return engine::Resources::Load<T>(path);
  }
  template <class T>
  static std::map<std::string, T*> LoadDictionary(const std::string& path) {
    std::map<std::string, T*> out;
    for (T* asset : engine::Resources::LoadAll<T>(path)) out[asset->AssetName()] = asset;
    DebugLog("[" + path + "] : " + std::to_string(out.size()) + " " + engine::TypeName<T>() + " load !");
    return out;
  }
  template <class T>
  static std::vector<T*> LoadIterator(const std::string& path, int startIndex) {
    std::vector<T*> out;
    for (int i = startIndex;; ++i) {
      T* asset = engine::Resources::Load<T>(path + std::to_string(i));
      if (!asset) break;
      out.push_back(asset);
    }
    DebugLog("[" + path + "] : " + std::to_string(out.size()) + " " + engine::TypeName<T>() + " load !");
    return out;
  }
  // T's default value when the text is missing or is not JSON of that shape.
  template <class T>
  static T LoadJson(const std::string& file) {
    auto* text = engine::Resources::Load<engine::TextAsset>(file);
    if (!text) {
      DebugLog("[JSON]: " + file + " not found !");
      return T{};
    }
    auto doc = nlohmann::json::parse(text->Text(), nullptr, false);
    if (doc.is_discarded()) return T{};
    try {
      return doc.get<T>();
    } catch (const nlohmann::json::exception&) {
      return T{};
    }
  }
  // Built-in resources stay for the whole process: nothing to unload.
  static void UnloadUnusedAssets() {}
  static void DebugCheckNbResources(const std::string&, int) {}
  static void DebugLog(const std::string& message);
};

}  // namespace Stellkit
