#pragma once
// Records the handles copied while a tree is cloned, then points those that target the original
// tree at the matching copies.
#include "engine/core/Ref.h"

#include <unordered_map>
#include <unordered_set>

namespace engine {

class CloneSession {
 public:
  CloneSession();
  ~CloneSession();
  CloneSession(const CloneSession&) = delete;
  CloneSession& operator=(const CloneSession&) = delete;

  static CloneSession* Current();
  void Map(const EngineObject* original, EngineObject* copy) { _map[original] = copy; }
  void Record(RefBase* ref) { _refs.insert(ref); }
  void Forget(RefBase* ref) { _refs.erase(ref); }
  // Redirects the recorded handles and ends the recording.
  void Remap();

 private:
  std::unordered_map<const EngineObject*, EngineObject*> _map;
  std::unordered_set<RefBase*> _refs;
  CloneSession* _previous;
  bool _done = false;
};

}  // namespace engine
