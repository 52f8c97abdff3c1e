/*
 * Maps keys to factories and hands out their assets, each built on first need and kept in its
 * entry. An asynchronous load returns a handle that becomes done at a set frame; the factory runs
 * when the finished handle is first asked for its outcome, not when the load starts. Failures are
 * stored in the handle and surface there, while the immediate load throws at once. Loads and
 * releases are counted per key.
 */
#include "engine/assets/AssetCatalogue.h"

#include "engine/async/Awaitables.h"
#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

const std::string& AssetHandle::Key() const { return _state->key; }

// A failed load also waits for its frame before it counts as done. Without a handle state or a
// current engine the answer is false.
bool AssetHandle::IsDone() const {
  auto* e = Engine::CurrentOrNull();
  return _state && e && e->Time().frameCount >= _state->readyFrame;
}

// Runs the build at most once per load; copies of a handle share the state and so the outcome. The
// flag is set before building, so a failure is remembered instead of tried again.
void AssetHandle::Complete() const {
  if (_state->built) return;
  _state->built = true;
  if (_state->fail) return;
  try {
    _state->asset = _state->build ? _state->build() : nullptr;
    if (!_state->asset) {
      _state->fail = true;
      _state->failure = "The asset '" + _state->key + "' could not be built";
    }
  } catch (const std::exception& e) {
    _state->fail = true;
    _state->failure = "The asset '" + _state->key + "' failed to load: " + e.what();
  }
}

// May run the factory, since whether the build works is not known before.
bool AssetHandle::Succeeded() const {
  if (!IsDone()) return false;
  Complete();
  return !_state->fail;
}

Asset* AssetHandle::Result() const {
  if (!IsDone()) throw std::logic_error("the load of '" + _state->key + "' has not finished");
  Complete();
  if (_state->fail) throw AssetLoadError(_state->failure);
  Asset* asset = _state->asset.get();
  // An asset of the wrong type gives null instead of an exception, and Succeeded still returns
  // true for it.
  return !_state->type || _state->type(asset) ? asset : nullptr;
}

Task<Asset*> AssetHandle::Wait() const {
  // The copy lives in the coroutine, so nothing is read through this after the suspension.
  auto self = *this;
  if (!self.IsDone()) {
    auto state = self._state;
    co_await Until([state] { return Engine::Current().Time().frameCount >= state->readyFrame; });
  }
  co_return self.Result();
}

AssetCatalogue& AssetCatalogue::Instance() { return Engine::Current().System<AssetCatalogue>(); }

void AssetCatalogue::RegisterTyped(const std::string& key, std::type_index type, Factory factory,
                                   std::vector<std::string> labels) {
  auto it = _index.find(key);
  Entry e{key, type, std::move(factory), std::move(labels), nullptr};
  if (it != _index.end()) {
    // Replacing in place keeps the index valid and drops the asset built so far. A pending load
    // that has not been built yet will use the new factory.
    _entries[it->second] = std::move(e);
    return;
  }
  _index[key] = _entries.size();
  _entries.push_back(std::move(e));
}

bool AssetCatalogue::Has(const std::string& key) const { return _index.count(key) != 0; }

AssetCatalogue::Entry* AssetCatalogue::Find(const std::string& key) {
  auto it = _index.find(key);
  return it == _index.end() ? nullptr : &_entries[it->second];
}

Task<void> AssetCatalogue::InitializeAsync() { co_await NextFrame(); }

AssetHandle AssetCatalogue::LoadAsync(const std::string& key, AssetType type) {
  _loadsStarted[key]++;
  auto state = std::make_shared<AssetHandle::State>();
  state->key = key;
  state->type = type;
  auto lat = _latency.find(key);
  int latency = lat != _latency.end() ? lat->second : _defaultLatency;
  // A latency of 2 at frame 100 is ready at frame 102; zero or a negative value is ready in the
  // same frame.
  state->readyFrame = Engine::Current().Time().frameCount + static_cast<uint64_t>(std::max(0, latency));
  Entry* e = Find(key);
  if (!e) {
    state->fail = true;
    state->failure = "No asset in the catalogue has the key '" + key + "'";
  } else if (_loadFailure[key]) {
    state->fail = true;
    state->failure = "The asset '" + key + "' failed to load";
  } else {
    // Built once and kept: every load of a key yields the same asset.
    std::size_t index = _index[key];
    // Captures the index, not the entry's address, because registering more assets can move the
    // entries.
    state->build = [this, index]() -> std::shared_ptr<Asset> {
      Entry& entry = _entries.at(index);
      if (!entry.built) {
        entry.built = entry.factory();
        if (entry.built && entry.built->AssetName().empty()) entry.built->SetAssetName(entry.key);
      }
      return entry.built;
    };
  }
  return AssetHandle(std::move(state));
}

// Ignores the latency and lets exceptions from the factory pass to the caller. A factory that
// returns null leaves the entry unbuilt, so the next load runs it again.
Asset* AssetCatalogue::LoadNow(const std::string& key) {
  _loadsStarted[key]++;
  Entry* e = Find(key);
  if (!e) throw AssetLoadError("No asset in the catalogue has the key '" + key + "'");
  if (_loadFailure[key]) throw AssetLoadError("The asset '" + key + "' failed to load");
  if (!e->built) {
    e->built = e->factory();
    if (e->built && e->built->AssetName().empty()) e->built->SetAssetName(e->key);
  }
  return e->built.get();
}

Task<std::vector<std::string>> AssetCatalogue::LocationsByLabel(std::string label, std::optional<std::type_index> type) {
  std::vector<std::string> keys;
  // The keys are collected before the wait, so assets registered during that frame are not in the
  // answer.
  for (auto& e : _entries) {
    if (type && e.type != *type) continue;
    if (std::find(e.labels.begin(), e.labels.end(), label) != e.labels.end()) keys.push_back(e.key);
  }
  co_await NextFrame();
  co_return keys;
}

void AssetCatalogue::Release(const AssetHandle& handle) {
  if (!handle.Valid()) return;
  const std::string& key = handle.Key();
  // Throws before the handle is marked or the release counted, so a failed release leaves no trace
  // in either.
  if (_releaseFailure[key]) throw AssetLoadError("Releasing the asset '" + key + "' failed");
  // The built asset stays in its entry, so a later load of the key returns the same one.
  handle._state->released = true;
  _releases[key]++;
}

int AssetCatalogue::LoadsStarted(const std::string& key) const {
  auto it = _loadsStarted.find(key);
  return it == _loadsStarted.end() ? 0 : it->second;
}

int AssetCatalogue::ReleasesDone(const std::string& key) const {
  auto it = _releases.find(key);
  return it == _releases.end() ? 0 : it->second;
}

}  // namespace engine
