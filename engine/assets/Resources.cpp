/*
 * Keeps one program-wide map from path to either a ready asset or a factory. Single, shared and
 * folder loads all pass through the same materialising step, so repeated loads hand out the same
 * object. The map owns a share of each asset, so a raw pointer lasts only while its entry, or
 * another shared owner, does.
 */
#include "engine/assets/Resources.h"

#include <map>
#include <mutex>

namespace engine {
namespace {

struct Entry {
  Resources::Factory factory;
  std::shared_ptr<Asset> asset;
};

std::map<std::string, Entry>& Registry() {
  static std::map<std::string, Entry> registry;
  return registry;
}

Asset* Materialise(const std::string& path, Entry& e) {
  // A factory that returns null leaves the entry unbuilt, so the next load calls it again.
  if (!e.asset && e.factory) {
    e.asset = e.factory();
    if (e.asset && e.asset->AssetName().empty()) {
      // An unnamed asset takes its last path segment: "StaticData/PlayerConfig" becomes
      // "PlayerConfig".
      auto slash = path.find_last_of('/');
      e.asset->SetAssetName(slash == std::string::npos ? path : path.substr(slash + 1));
    }
  }
  return e.asset.get();
}

}  // namespace

void Resources::Register(const std::string& path, Factory factory) { Registry()[path] = Entry{std::move(factory), nullptr}; }

void Resources::Register(const std::string& path, std::shared_ptr<Asset> asset) {
  Registry()[path] = Entry{nullptr, std::move(asset)};
}

bool Resources::Has(const std::string& path) { return Registry().count(path) != 0; }

Asset* Resources::LoadAsset(const std::string& path) {
  auto it = Registry().find(path);
  return it == Registry().end() ? nullptr : Materialise(path, it->second);
}

std::shared_ptr<Asset> Resources::LoadAssetShared(const std::string& path) {
  auto it = Registry().find(path);
  if (it == Registry().end()) return nullptr;
  Materialise(path, it->second);
  return it->second.asset;
}

std::vector<Asset*> Resources::LoadAllAssets(const std::string& folder) {
  // The added slash keeps folder "Static" from matching "StaticData/PlayerConfig"; an empty folder
  // matches every path.
  std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  std::vector<Asset*> out;
  // Sorted keys put all matches in one run, so the first mismatch ends the search.
  for (auto it = Registry().lower_bound(prefix); it != Registry().end(); ++it) {
    if (it->first.compare(0, prefix.size(), prefix) != 0) break;
    if (Asset* a = Materialise(it->first, it->second)) out.push_back(a);
  }
  return out;
}

void Resources::Clear() { Registry().clear(); }

}  // namespace engine
