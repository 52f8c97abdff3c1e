/*
 * Collects text, backspace and submit events in one static queue shared by the whole process,
 * until Take hands them over in arrival order.
 */
#include "engine/ui/TextInputFeed.h"

namespace engine::ui {
namespace {
// Without an event system nothing drains the queue: keep only the newest events.
constexpr std::size_t kMaxPending = 1024;

std::vector<TextInputFeed::Event>& Queue() {
  static std::vector<TextInputFeed::Event> queue;
  return queue;
}

void Push(TextInputFeed::Event e) {
  auto& q = Queue();
  // At 1024 pending events the oldest 512 go, so this push leaves 513.
  if (q.size() >= kMaxPending) q.erase(q.begin(), q.begin() + static_cast<std::ptrdiff_t>(q.size() / 2));
  q.push_back(std::move(e));
}
}  // namespace

void TextInputFeed::Type(std::string utf8) { Push({Event::Kind::Text, std::move(utf8)}); }
void TextInputFeed::Backspace() { Push({Event::Kind::Backspace, {}}); }
void TextInputFeed::Submit() { Push({Event::Kind::Submit, {}}); }
void TextInputFeed::Clear() { Queue().clear(); }

std::vector<TextInputFeed::Event> TextInputFeed::Take() {
  std::vector<Event> out;
  // The swap empties the queue, so an event is taken once.
  out.swap(Queue());
  return out;
}

}  // namespace engine::ui
