/*
 * Finds the raycast targets under a screen point. Run brings the layout up to date, then sends one
 * Walk through the active root canvases in hierarchy order. The walk carries matrices, sizes,
 * group blocking, sorting order and mask clips down the tree and tests the ray in each target's
 * own plane. RaycastAll sorts what was found, while AnyScreenHit needs just the first hit.
 */
#include "engine/ui/Raycaster.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRuntime.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

bool On(const Component* c) { return c && c->IsAlive() && c->Enabled(); }

struct Clip {
  glm::mat4 world;
  Rect rect;
};

// Where a root canvas sits in the hierarchy: loaded scenes in order, then the persistent one.
std::vector<int> HierarchyPath(const SceneObject& object) {
  // Indices are gathered upward and reversed at the end: the second child of the first root in the
  // first scene gives {0, 0, 1}. Compared element by element, a parent's path sorts before those
  // of its descendants.
  std::vector<int> path;
  const SceneObject* o = &object;
  for (; o->Parent(); o = o->Parent()) {
    auto& siblings = o->Parent()->Children();
    int i = 0;
    while (i < static_cast<int>(siblings.size()) && siblings[i].get() != o) ++i;
    path.push_back(i);
  }
  Engine& engine = Engine::Current();
  // A scene that is not in the loaded list ends with the index scenes.size(), which places it
  // after them.
  int sceneIndex = 0;
  const Scene* scene = o->GetScene();
  auto& scenes = engine.LoadedScenes();
  while (sceneIndex < static_cast<int>(scenes.size()) && scenes[sceneIndex].get() != scene) ++sceneIndex;
  int rootIndex = 0;
  if (scene) {
    auto& roots = scene->Roots();
    while (rootIndex < static_cast<int>(roots.size()) && roots[rootIndex].get() != o) ++rootIndex;
  }
  path.push_back(rootIndex);
  path.push_back(sceneIndex);
  std::reverse(path.begin(), path.end());
  return path;
}

// Composes parent * translation * rotation * scale column by column. A unit quaternion with w == 1
// does not turn, so scaling the parent's columns replaces the matrix products.
glm::mat4 ChildWorld(const glm::mat4& parent, const RectTransform& rect) {
  const glm::vec3& p = rect.LocalPosition();
  const glm::quat& q = rect.LocalRotation();
  const glm::vec3& s = rect.LocalScale();
  glm::mat4 m;
  if (q.w == 1.0f) {
    m[0] = parent[0] * s.x;
    m[1] = parent[1] * s.y;
    m[2] = parent[2] * s.z;
  } else {
    glm::mat3 r = glm::mat3_cast(q);
    m[0] = parent * glm::vec4(r[0] * s.x, 0.0f);
    m[1] = parent * glm::vec4(r[1] * s.y, 0.0f);
    m[2] = parent * glm::vec4(r[2] * s.z, 0.0f);
  }
  m[3] = parent[0] * p.x + parent[1] * p.y + parent[2] * p.z + parent[3];
  return m;
}

class Walk {
 public:
  Walk(glm::vec2 point, bool firstOnly, std::vector<RaycastResult>& out) : _point(point), _firstOnly(firstOnly), _out(out) {}

  // True once a first-only walk found something.
  bool VisitCanvas(Canvas& root) {
    // Fills _ray, which each plane test below this canvas reads.
    if (!root.RayThrough(_point, _ray)) return false;
    _worldCanvas = !root.IsScreenSpace();
    auto& rect = RectTransform::Ensure(root.Object());
    rect.Sync();
    glm::mat4 world = rect.LocalToWorldMatrix();
    glm::vec2 parentSize{0.0f};
    if (auto* parent = dynamic_cast<RectTransform*>(rect.Parent())) parentSize = parent->Size();
    _clips.clear();
    // Groups above the canvas count too.
    const SceneObject* above = root.Object().Parent();
    bool blocks = !above || CanvasGroup::AllowsRaycasts(*above);
    return Visit(rect, world, parentSize, blocks, &root, root.SortingOrder());
  }

 private:
  bool Visit(RectTransform& rect, const glm::mat4& world, glm::vec2 parentSize, bool blocks, Canvas* orderCanvas,
             int sortingOrder) {
    SceneObject& o = rect.Object();
    if (!o.ActiveInHierarchy()) return false;
    const UiComponents& ui = rect.Ui();
    // Blocking is the AND of the enabled groups along the path, until a group that ignores its
    // parents starts afresh with its own value.
    if (On(ui.group)) blocks = ui.group->IgnoreParentGroups() ? ui.group->BlocksRaycasts() : blocks && ui.group->BlocksRaycasts();
    // A nested canvas without its own sorting leaves its hits with the canvas and order from
    // above.
    if (On(ui.canvas) && ui.canvas != orderCanvas && ui.canvas->OverrideSorting()) {
      orderCanvas = ui.canvas;
      sortingOrder = ui.canvas->SortingOrder();
    }
    // Uses the size handed down, since Size() would climb to the top again for each rectangle.
    // With anchors 0 to 1, a size delta of -20 and a parent 200 wide, the width is 180; a pivot of
    // 0.5 then makes it span -90 to 90.
    glm::vec2 size = rect.SizeDelta() + (rect.AnchorMax() - rect.AnchorMin()) * parentSize;
    Rect local{-rect.Pivot() * size, size};
    // Numbered before the children are visited, so a child lies deeper than its parent and a later
    // sibling deeper than an earlier one.
    int depth = _depth++;
    if (blocks && On(ui.graphic) && ui.graphic->RaycastTarget()) {
      glm::vec2 p;
      float distance;
      // On a world canvas a negative distance lies behind the ray's origin and is no hit; on a
      // screen canvas the sign does not matter.
      if (Raycaster::LocalPointOnPlane(world, _ray, p, distance) && (!_worldCanvas || distance >= 0.0f) && local.Contains(p) &&
          Unclipped()) {
        RaycastResult r;
        r.object = &o;
        r.graphic = ui.graphic;
        r.canvas = orderCanvas;
        r.screenPosition = _point;
        r.worldPosition = glm::vec3(world * glm::vec4(p, 0.0f, 1.0f));
        r.distance = distance;
        r.sortingOrder = sortingOrder;
        r.depth = depth;
        _out.push_back(r);
        if (_firstOnly) return true;
      }
    }
    // Pushed after the rectangle's own test: a mask clips its descendants, not the graphic beside
    // it.
    bool masked = On(ui.mask);
    if (masked) _clips.push_back({world, local});
    auto& children = o.Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
      auto* child = RectTransform::Of(*children[i]);
      if (!child) continue;
      // ChildWorld reads the local position, which has to agree with the anchors first.
      child->Sync();
      // This return skips the pop below, which is harmless because Run ends the whole walk on
      // true.
      if (Visit(*child, ChildWorld(world, *child), size, blocks, orderCanvas, sortingOrder)) return true;
    }
    if (masked) _clips.pop_back();
    return false;
  }

  // Each mask is tested in its own plane, so a turned mask clips along its turned edges.
  bool Unclipped() const {
    for (auto& clip : _clips) {
      glm::vec2 p;
      float distance;
      if (!Raycaster::LocalPointOnPlane(clip.world, _ray, p, distance) || !clip.rect.Contains(p)) return false;
    }
    return true;
  }

  glm::vec2 _point;
  bool _firstOnly;
  std::vector<RaycastResult>& _out;
  ScreenRay _ray;
  bool _worldCanvas = false;
  std::vector<Clip> _clips;
  // Not reset between canvases, so depths also order hits from different roots.
  int _depth = 0;
};

// Asks the root canvas for the mode, since the hit may belong to a nested one.
int ModeRank(const RaycastResult& r) {
  return r.canvas && r.canvas->RootCanvas().GetRenderMode() == RenderMode::ScreenSpaceOverlay ? 1 : 0;
}

std::vector<Canvas*> RootCanvases() {
  std::vector<Canvas*> roots;
  auto* runtime = UiRuntime::Find();
  if (!runtime) return roots;
  for (Canvas* c : runtime->Canvases())
    if (c->IsActiveAndEnabled() && c->IsRootCanvas()) roots.push_back(c);
  // Walk order decides depth, which breaks ties in sorting order, so roots must follow the
  // hierarchy. Each path is built once here, not in every comparison.
  if (roots.size() > 1) {
    std::vector<std::pair<std::vector<int>, Canvas*>> keyed;
    for (Canvas* c : roots) keyed.emplace_back(HierarchyPath(c->Object()), c);
    std::sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) roots[i] = keyed[i].second;
  }
  return roots;
}

void Run(glm::vec2 point, bool firstOnly, bool screenOnly, std::vector<RaycastResult>& out) {
  // A current layout; the walk takes in every rectangle it passes itself.
  if (auto* runtime = UiRuntime::Find()) runtime->UpdateCanvases(false);
  else LayoutRebuilder::RebuildDirty();
  Walk walk(point, firstOnly, out);
  for (Canvas* root : RootCanvases())
    if ((!screenOnly || root->IsScreenSpace()) && walk.VisitCanvas(*root)) return;
}

}  // namespace

bool Raycaster::LocalPointOnPlane(const glm::mat4& m, const ScreenRay& ray, glm::vec2& local, float& distance) {
  // Solve u c0 + v c1 - t d = o - c3 by Cramer's rule.
  glm::vec3 c0(m[0]), c1(m[1]), c3(m[3]);
  glm::vec3 e = -ray.direction;
  glm::vec3 r = ray.origin - c3;
  // Near zero when the ray runs parallel to the plane or a zero scale has collapsed it; dividing
  // would then give meaningless coordinates.
  float det = glm::dot(c0, glm::cross(c1, e));
  if (std::abs(det) < 1e-12f) return false;
  local.x = glm::dot(r, glm::cross(c1, e)) / det;
  local.y = glm::dot(c0, glm::cross(r, e)) / det;
  // Counted in lengths of ray.direction, and negative behind the origin.
  distance = glm::dot(c0, glm::cross(c1, r)) / det;
  return true;
}

std::vector<RaycastResult> Raycaster::RaycastAll(glm::vec2 point) {
  std::vector<RaycastResult> out;
  Run(point, false, false, out);
  // An overlay hit with sorting order 0 still comes before a hit of order 5 on a canvas of another
  // mode.
  std::stable_sort(out.begin(), out.end(), [](const RaycastResult& a, const RaycastResult& b) {
    int ra = ModeRank(a), rb = ModeRank(b);
    if (ra != rb) return ra > rb;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.depth > b.depth;
  });
  return out;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 point, glm::vec2& local) {
  const Canvas* canvas = nullptr;
  // The nearest enabled canvas at or above the rectangle supplies the ray.
  for (const SceneObject* o = &rect.Object(); o && !canvas; o = o->Parent())
    if (auto* c = o->GetComponent<Canvas>(); c && c->Enabled()) canvas = c;
  ScreenRay ray;
  if (!canvas || !canvas->RayThrough(point, ray)) return false;
  rect.Sync();
  float distance;
  return Raycaster::LocalPointOnPlane(rect.LocalToWorldMatrix(), ray, local, distance);
}

bool Raycaster::AnyScreenHit(glm::vec2 point) {
  std::vector<RaycastResult> out;
  Run(point, true, true, out);
  return !out.empty();
}

}  // namespace engine::ui
