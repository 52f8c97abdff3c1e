/*
 * Keeps lists of registered canvases, layout groups and 2D colliders, and once per render phase
 * brings rectangles up to date before comparing colliders. Contacts are found by testing pairs
 * afresh and diffing the result against the pairs kept from the previous pass: lost pairs get
 * exits, new pairs get enters. Handlers may change the lists while they run, so the loops that
 * call out work on copies and check each entry again before using it.
 */
#include "engine/ui/UiRuntime.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectCollider2D.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <utility>

namespace engine::ui {
namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
  if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

template <class T>
void RemoveItem(std::vector<T*>& list, T& item) {
  std::erase(list, &item);
}

// Tells only self's handlers; callers call it twice with the arguments swapped to reach both
// sides.
void Tell(RectCollider2D& self, RectCollider2D& other, bool enter) {
  Ref<RectCollider2D> otherRef(other);
  auto& components = self.Object().Components();
  // Indexing with the size read again each round copes with a handler that adds components.
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    auto* handler = dynamic_cast<ITrigger2DHandler*>(c);
    if (!handler || !c->IsActiveAndEnabled()) continue;
    // An earlier handler may have destroyed the other collider, so the reference is tested before
    // each call.
    if (!otherRef) return;
    if (enter) handler->OnTriggerEnter2D(other);
    else handler->OnTriggerExit2D(other);
  }
}

bool Touchable(const Ref<RectCollider2D>& c) { return c && c->IsActiveAndEnabled(); }

// Rectangles moved under a new parent keeping their local values take their new local position
// here at the latest, before anything is drawn.
void SyncTree(const SceneObject& o) {
  auto* rect = RectTransform::Of(o);
  // An object without a rectangle, or an inactive one, ends the walk for its whole subtree.
  // Parents sync before their children.
  if (!rect || !o.ActiveInHierarchy()) return;
  rect->Sync();
  for (auto& child : o.Children()) SyncTree(*child);
}

}  // namespace

UiRuntime::UiRuntime(Engine& engine) : _engine(&engine) {
  _system = engine.AddSystem(FramePhase::Render, [this] {
    UpdateCanvases();
    UpdateContacts();
  });
}

UiRuntime::~UiRuntime() = default;

// One of the engine's systems; a holder's handle does not own it.
std::shared_ptr<UiRuntime> UiRuntime::Acquire() {
  // The aliasing constructor over an empty pointer gives a non-null handle with no reference
  // count, so holding one does not keep the runtime alive after its engine.
  return std::shared_ptr<UiRuntime>(std::shared_ptr<UiRuntime>(), &Engine::Current().System<UiRuntime>());
}

UiRuntime* UiRuntime::Find() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->FindSystem<UiRuntime>() : nullptr;
}

void UiRuntime::Add(Canvas& canvas) { AddOnce(_canvases, canvas); }
void UiRuntime::Remove(Canvas& canvas) { RemoveItem(_canvases, canvas); }
void UiRuntime::Add(LayoutGroup& group) { AddOnce(_groups, group); }
void UiRuntime::Remove(LayoutGroup& group) { RemoveItem(_groups, group); }
void UiRuntime::Add(RectCollider2D& collider) { AddOnce(_colliders, collider); }
void UiRuntime::Remove(RectCollider2D& collider) {
  RemoveItem(_colliders, collider);
  // Leaving is silent; coming back is a new contact.
  std::erase_if(_contacts, [&](const Contact& c) { return c.a.Get() == &collider || c.b.Get() == &collider; });
}

void UiRuntime::UpdateCanvases(bool syncRects) {
  // UpdateRect may add or remove canvases; the copy keeps the iteration valid, and the search
  // skips a canvas removed meanwhile without dereferencing it.
  auto canvases = _canvases;
  for (Canvas* c : canvases)
    if (std::find(_canvases.begin(), _canvases.end(), c) != _canvases.end()) c->UpdateRect();
  auto groups = _groups;
  for (LayoutGroup* g : groups)
    if (std::find(_groups.begin(), _groups.end(), g) != _groups.end()) g->CheckChildren();
  // Runs after the group checks, so layouts they mark are rebuilt in this same pass.
  LayoutRebuilder::RebuildDirty();
  if (!syncRects) return;
  for (Canvas* c : _canvases)
    if (c->IsActiveAndEnabled() && c->IsRootCanvas()) SyncTree(c->Object());
}

void UiRuntime::UpdateContacts() {
  std::vector<Ref<RectCollider2D>> live;
  for (RectCollider2D* c : _colliders)
    if (c->IsActiveAndEnabled()) live.emplace_back(*c);

  std::vector<Contact> now;
  // Starting j after i tests each pair once: three live colliders give 0-1, 0-2 and 1-2.
  for (std::size_t i = 0; i < live.size(); ++i)
    for (std::size_t j = i + 1; j < live.size(); ++j)
      if (live[i]->Overlaps(*live[j])) now.push_back({live[i], live[j]});

  auto same = [](const Contact& x, const Contact& y) {
    return (x.a.Get() == y.a.Get() && x.b.Get() == y.b.Get()) || (x.a.Get() == y.b.Get() && x.b.Get() == y.a.Get());
  };
  auto contains = [&](const std::vector<Contact>& list, const Contact& c) {
    return std::any_of(list.begin(), list.end(), [&](const Contact& x) { return same(x, c); });
  };

  // The new contacts are stored before any handler runs. A handler that leads to Remove then edits
  // _contacts, not the local lists being walked.
  auto before = std::move(_contacts);
  _contacts = now;
  // Exits first, so a pointer that moved from one tile onto the next leaves before it enters.
  for (auto& c : before) {
    if (!Touchable(c.a) || !Touchable(c.b) || contains(now, c)) continue;
    Tell(*c.a, *c.b, false);
    if (Touchable(c.a) && Touchable(c.b)) Tell(*c.b, *c.a, false);
  }
  for (auto& c : now) {
    if (contains(before, c) || !Touchable(c.a) || !Touchable(c.b)) continue;
    Tell(*c.a, *c.b, true);
    if (Touchable(c.a) && Touchable(c.b)) Tell(*c.b, *c.a, true);
  }
  // Drops pairs that a handler disabled, so they enter again when they come back.
  std::erase_if(_contacts, [](const Contact& c) { return !Touchable(c.a) || !Touchable(c.b); });
}

}  // namespace engine::ui
