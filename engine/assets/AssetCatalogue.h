#pragma once
// The addressable asset catalogue: assets by key and label, loaded asynchronously on the frame
// loop. Typed loads yield nothing on a type mismatch. Tests can give a key a latency in frames,
// make its load or its release fail, and read how many loads were started per key.
#include "engine/async/Task.h"
#include "engine/core/Asset.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Scene;

class AssetLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One load of one key; every copy shares it. A load of a type yields nothing when the asset is
// not of that type, whoever waits on it.
class AssetHandle {
 public:
  AssetHandle() = default;
  bool Valid() const { return static_cast<bool>(_state); }
  const std::string& Key() const;
  bool IsDone() const;
  bool Succeeded() const;
  // The loaded asset once done and successful (null when it is not of the load's type); throws
  // the load's error once done and failed.
  Asset* Result() const;
  // Resumes in the frame loop when the load is done.
  Task<Asset*> Wait() const;

 private:
  friend class AssetCatalogue;
  struct State {
    std::string key;
    AssetType type = nullptr;  // none: any asset
    uint64_t readyFrame = 0;
    bool fail = false;
    std::string failure;
    std::shared_ptr<Asset> asset;
    std::function<std::shared_ptr<Asset>()> build;
    bool built = false;
    bool released = false;
  };
  explicit AssetHandle(std::shared_ptr<State> s) : _state(std::move(s)) {}
  void Complete() const;
  std::shared_ptr<State> _state;
};

class AssetCatalogue {
 public:
  using Factory = std::function<std::shared_ptr<Asset>()>;

  // The current engine's (one of its systems).
  static AssetCatalogue& Instance();

  // The asset is built on its first completed load and kept.
  template <class T>
  void Register(const std::string& key, std::function<std::shared_ptr<T>()> factory,
                std::vector<std::string> labels = {}) {
    RegisterTyped(key, typeid(T), [f = std::move(factory)]() -> std::shared_ptr<Asset> { return f(); },
                  std::move(labels));
  }
  void RegisterTyped(const std::string& key, std::type_index type, Factory factory, std::vector<std::string> labels);
  bool Has(const std::string& key) const;

  Task<void> InitializeAsync();
  // Starts a load of an asset of the type (any, when none is given); an unknown key fails the
  // load with an error naming the key.
  AssetHandle LoadAsync(const std::string& key, AssetType type = nullptr);
  template <class T>
  Task<T*> LoadAsync(const std::string& key) {
    Asset* a = co_await LoadAsync(key, kAssetType<T>).Wait();
    co_return dynamic_cast<T*>(a);
  }
  // A load that completes at once (the start scene before the frame loop runs).
  Asset* LoadNow(const std::string& key);
  // The keys carrying the label (and of the type, when given), in registration order.
  Task<std::vector<std::string>> LocationsByLabel(std::string label, std::optional<std::type_index> type = {});
  // Throws when the test made this key's release fail.
  void Release(const AssetHandle& handle);

  // ---- test controls; a latency of N frames completes the load N frames after it started
  // (default 1; 0 completes it at once)
  void SetDefaultLatency(int frames) { _defaultLatency = frames; }
  void SetLatency(const std::string& key, int frames) { _latency[key] = frames; }
  void SetLoadFailure(const std::string& key, bool fail = true) { _loadFailure[key] = fail; }
  void SetReleaseFailure(const std::string& key, bool fail = true) { _releaseFailure[key] = fail; }
  int LoadsStarted(const std::string& key) const;
  int ReleasesDone(const std::string& key) const;

 private:
  struct Entry {
    std::string key;
    std::type_index type = typeid(void);
    Factory factory;
    std::vector<std::string> labels;
    std::shared_ptr<Asset> built;
  };
  Entry* Find(const std::string& key);
  std::vector<Entry> _entries;
  std::map<std::string, std::size_t> _index;
  int _defaultLatency = 1;
  std::map<std::string, int> _latency;
  std::map<std::string, bool> _loadFailure;
  std::map<std::string, bool> _releaseFailure;
  std::map<std::string, int> _loadsStarted;
  std::map<std::string, int> _releases;
};

}  // namespace engine
