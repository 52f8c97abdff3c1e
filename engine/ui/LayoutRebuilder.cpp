#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/Engine.h"

#include "engine/core/Ref.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace engine::ui {
namespace {

// Each engine's own (one of its systems).
struct Dirty {
  std::vector<Ref<RectTransform>> rects;
};
std::vector<Ref<RectTransform>>& Queue() {
  static Dirty detached;
  return CurrentSystemOr(detached).rects;
}

bool HasEnabledGroup(const RectTransform& rect) {
  auto& ui = rect.Ui();
  return ui.layoutGroup && ui.layoutGroupComponent->IsAlive() && ui.layoutGroupComponent->IsActiveAndEnabled();
}

bool HasEnabledController(const RectTransform& rect) {
  for (auto& e : rect.Ui().layoutControllers)
    if (e.component->IsAlive() && e.component->IsActiveAndEnabled()) return true;
  return false;
}

void Calculate(RectTransform& rect, bool horizontal) {
  if (!rect.Object().ActiveInHierarchy()) return;
  // Children first: a group's sizes come from its children's.
  if (HasEnabledGroup(rect)) {
    auto& children = rect.Object().Children();
    for (std::size_t i = 0; i < children.size(); ++i)
      if (auto* child = RectTransform::Of(*children[i])) Calculate(*child, horizontal);
  }
  auto elements = rect.Ui().layoutElements;
  for (auto& e : elements) {
    if (!(e.component->IsAlive() && e.component->IsActiveAndEnabled())) continue;
    if (horizontal) e.item->CalculateLayoutInputHorizontal();
    else e.item->CalculateLayoutInputVertical();
  }
}

void Control(RectTransform& rect, bool horizontal) {
  if (!rect.Object().ActiveInHierarchy()) return;
  auto controllers = rect.Ui().layoutControllers;
  std::erase_if(controllers, [](auto& e) { return !(e.component->IsAlive() && e.component->IsActiveAndEnabled()); });
  if (controllers.empty()) return;
  // Parents first: children are placed in the rectangle their parent now has. Fitters size
  // their own rectangle before the groups on the same object place the children in it.
  auto run = [&](bool selfControllers) {
    for (auto& e : controllers) {
      if ((dynamic_cast<ILayoutSelfController*>(e.item) != nullptr) != selfControllers) continue;
      if (horizontal) e.item->SetLayoutHorizontal();
      else e.item->SetLayoutVertical();
    }
  };
  run(true);
  run(false);
  auto& children = rect.Object().Children();
  for (std::size_t i = 0; i < children.size(); ++i)
    if (auto* child = RectTransform::Of(*children[i])) Control(*child, horizontal);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
  if (!rect.Object().ActiveInHierarchy()) return;
  Calculate(rect, true);
  Control(rect, true);
  Calculate(rect, false);
  Control(rect, false);
  // The rebuild re-marked its own root while it set sizes; it is current now.
  std::erase_if(Queue(), [&](const Ref<RectTransform>& r) { return !r || r.Get() == &rect; });
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
  if (!rect.Object().IsLive() || !rect.Object().ActiveInHierarchy()) return;
  RectTransform* root = &rect;
  while (auto* parent = dynamic_cast<RectTransform*>(root->Parent())) {
    if (!HasEnabledGroup(*parent)) break;
    root = parent;
  }
  if (root == &rect && !HasEnabledController(rect)) return;
  auto& queue = Queue();
  for (auto& r : queue)
    if (r.Get() == root) return;
  queue.emplace_back(root);
}

void LayoutRebuilder::RebuildDirty() {
  std::vector<RectTransform*> done;
  // Rebuilding one root can resize a separate root below it: a few passes settle those.
  for (int pass = 0; pass < 8 && !Queue().empty(); ++pass) {
    auto batch = std::move(Queue());
    Queue().clear();
    for (auto& r : batch) {
      RectTransform* rect = r.Get();
      if (!rect || std::find(done.begin(), done.end(), rect) != done.end()) continue;
      done.push_back(rect);
      ForceRebuildLayoutImmediate(*rect);
    }
    std::erase_if(Queue(), [&](const Ref<RectTransform>& q) {
      return !q || std::find(done.begin(), done.end(), q.Get()) != done.end();
    });
  }
  Queue().clear();
}

bool LayoutRebuilder::HasDirty() {
  std::erase_if(Queue(), [](const Ref<RectTransform>& r) { return !r; });
  return !Queue().empty();
}

void LayoutRebuilder::Clear() { Queue().clear(); }

}  // namespace engine::ui
