/*
 * Searches the live scene tree and turns what it finds into screen points a test can press.
 * FindOnScreen walks the tree with ForEachObject, filters with Matches, and drops objects for
 * which ScreenPoint gives no place. ScreenPoint handles screen-space elements itself and passes
 * the rest to WorldScreenPoint, which needs a main camera. Nothing is cached: points and object
 * pointers describe the moment of the call, so search again after stepping frames.
 */
#include "harness/SceneQueries.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "1CodeBase/Infrastructure/StateManagement/GameStateMachine.h"
#include "engine/camera/Camera.h"
#include "engine/di/ProjectContext.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace forgerun::testing {

void ForEachObject(engine::Engine& engine, const std::function<void(engine::SceneObject&)>& visit) {
  std::function<void(engine::SceneObject&)> walk = [&](engine::SceneObject& o) {
    visit(o);
    for (auto& child : o.Children()) walk(*child);
  };
  for (auto& scene : engine.LoadedScenes())
    for (auto& root : scene->Roots()) walk(*root);
  for (auto& root : engine.PersistentScene().Roots()) walk(*root);
}

std::string TypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  // When demangling fails the raw type name is used instead. The demangled text is a malloc'd
  // buffer that belongs to the caller, hence the free below, which also accepts null.
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  const auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

bool Matches(engine::SceneObject& o, const std::string& name, bool byTag) {
  if (o.Name() == name || (byTag && o.Tag() == name)) return true;
  for (const auto& component : o.Components()) {
    // typeid on a reference reads the dynamic type, so the name compared is that of the concrete
    // component class and not of engine::Component.
    const engine::Component& c = *component;
    if (TypeName(typeid(c)) == name) return true;
  }
  return false;
}

std::optional<glm::vec2> WorldScreenPoint(engine::SceneObject& o) {
  auto* camera = engine::Camera::Main();
  if (!camera) return std::nullopt;
  // A collider's bounds are centred on its centre.
  auto* collider = o.GetComponent<engine::Collider>();
  const glm::vec3 at = collider ? o.GetTransform().TransformPoint(collider->Center()) : o.GetTransform().Position();
  const glm::vec3 s = camera->WorldToScreen(at);
  // A point behind the camera can still project to x and y inside the picture, so depth is tested
  // first.
  if (s.z <= 0.0f) return std::nullopt;
  // Out of the picture is as good as hidden: a player sees nothing there to touch.
  const engine::ViewportRect r = camera->PixelRect();
  if (s.x < r.x || s.y < r.y || s.x > r.x + r.width || s.y > r.y + r.height) return std::nullopt;
  return glm::vec2(s.x, s.y);
}

namespace {

// The outermost canvas an object is drawn in: one screen.
const engine::SceneObject* ScreenOf(const engine::SceneObject& o) {
  const engine::SceneObject* screen = nullptr;
  for (const engine::SceneObject* p = &o; p; p = p->Parent())
    if (p->GetComponent<engine::ui::Canvas>()) screen = p;
  return screen;
}

}  // namespace

std::optional<glm::vec2> ScreenPoint(engine::SceneObject& o) {
  auto* rect = engine::ui::RectTransform::Of(o);
  auto* canvas = o.GetComponentInParent<engine::ui::Canvas>();
  if (!rect || !canvas || !canvas->IsScreenSpace()) return WorldScreenPoint(o);
  const glm::vec2 centre = rect->ScreenRect().Center();
  // Under another screen (the loading screen over everything) it is out of a finger's reach: a
  // press there goes to what covers it.
  if (auto* events = engine::ui::EventSystem::Current()) {
    const auto hits = events->RaycastAll(centre);
    // Only the outermost canvases are compared. An element covered by something on its own screen
    // still gets its point; one whose topmost hit belongs to another screen does not.
    if (!hits.empty() && hits.front().object && ScreenOf(*hits.front().object) != ScreenOf(o)) return std::nullopt;
  }
  return centre;
}

std::vector<ObjectOnScreen> FindOnScreen(engine::Engine& engine, const std::string& name, bool byTag) {
  std::vector<ObjectOnScreen> found;
  ForEachObject(engine, [&](engine::SceneObject& o) {
    if (!o.ActiveInHierarchy() || !Matches(o, name, byTag)) return;
    if (auto at = ScreenPoint(o)) found.push_back({&o, *at});
  });
  std::stable_sort(found.begin(), found.end(), [](const ObjectOnScreen& a, const ObjectOnScreen& b) {
    // Heights within 8 pixels count as one row: 500 and 505 are ordered by x, while 512 comes
    // before 500.
    if (std::abs(a.at.y - b.at.y) > 8.0f) return a.at.y > b.at.y;
    return a.at.x < b.at.x;
  });
  return found;
}

std::string CurrentStateName() {
  if (!engine::di::ProjectContext::Exists()) return "";
  auto* state = engine::di::ProjectContext::Get()
                    .Resolve<_1CodeBase::Infrastructure::StateManagement::GameStateMachine>()
                    .CurrentState();
  return state ? TypeName(typeid(*state)) : "";
}

}  // namespace forgerun::testing
