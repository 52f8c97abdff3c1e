#include "engine/ui/PointerFeed.h"

#include "engine/core/Engine.h"

namespace engine::ui {
namespace {
// Without an event system nothing drains the queue: keep only the newest events.
constexpr std::size_t kMaxPending = 4096;

// Each engine's own (one of its systems); what was fed while no engine ran waits for the next.
struct Pending {
  std::vector<PointerInput::Event> events;
};
std::vector<PointerInput::Event>& Queue() {
  static std::vector<PointerInput::Event> detached;
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) return detached;
  if (auto* own = engine->FindSystem<Pending>()) return own->events;
  auto& own = engine->System<Pending>();
  own.events.swap(detached);
  return own.events;
}

void Push(PointerInput::Event e) {
  auto& q = Queue();
  if (q.size() >= kMaxPending) q.erase(q.begin(), q.begin() + static_cast<std::ptrdiff_t>(q.size() / 2));
  q.push_back(e);
}
}  // namespace

void PointerInput::Down(int id, glm::vec2 p, PointerButton b) { Push({Event::Kind::Down, id, p, {}, b}); }
void PointerInput::Move(int id, glm::vec2 p) { Push({Event::Kind::Move, id, p, {}, PointerButton::Left}); }
void PointerInput::Up(int id, glm::vec2 p, PointerButton b) { Push({Event::Kind::Up, id, p, {}, b}); }
void PointerInput::Scroll(glm::vec2 p, glm::vec2 d) { Push({Event::Kind::Scroll, kMouseId, p, d, PointerButton::Left}); }
void PointerInput::Clear() { Queue().clear(); }

std::vector<PointerInput::Event> PointerInput::Take() {
  std::vector<Event> out;
  out.swap(Queue());
  return out;
}

std::size_t PointerInput::Pending() { return Queue().size(); }

}  // namespace engine::ui
