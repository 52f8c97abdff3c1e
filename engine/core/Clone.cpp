/*
 * Keeps the current clone session of each thread and redirects copied handles when it ends.
 * Handles enter through RefBase::Record, and Remap looks each target up in the original-to-copy
 * map; targets outside the tree are left as they are. Sessions nest, each restoring the one before
 * it.
 */
#include "engine/core/Clone.h"

#include "engine/async/RoutineHandle.h"

#include <string>

namespace engine {
namespace {
thread_local CloneSession* g_session = nullptr;
}

CloneSession::CloneSession() : _previous(g_session) { g_session = this; }

CloneSession::~CloneSession() {
  if (!_done) Remap();
  g_session = _previous;
}

CloneSession* CloneSession::Current() { return g_session; }

bool detail::CloneInProgress() { return g_session != nullptr; }

void CloneSession::Remap() {
  _done = true;
  // Ending the recording first keeps the loop from adding to the set it walks.
  g_session = _previous;
  for (RefBase* ref : _refs) {
    ref->_recorded = false;
    // A dead target's address may since belong to an object of the tree: leave the handle dead.
    if (!ref->Alive()) continue;
    auto it = _map.find(ref->_obj);
    if (it != _map.end()) ref->Retarget(it->second);
  }
  _refs.clear();
}

RefBase::~RefBase() {
  // A handle that dies early must leave the set, or Remap would follow a dangling pointer.
  if (_recorded)
    if (auto* s = CloneSession::Current()) s->Forget(this);
}

void RefBase::Record() {
  if (_recorded) return;
  if (auto* s = CloneSession::Current()) {
    s->Record(this);
    _recorded = true;
  }
}

void RefBase::ThrowMissing(const char* type) {
  throw MissingReferenceError(std::string("The object of type ") + type +
                              " has been destroyed but you are still trying to access it.");
}

}  // namespace engine
