/*
 * Maps operation names to callables and their argument types in one process-wide table, and runs
 * bound calls through it. Check throws on a bad name or argument type, while Invoke logs and skips
 * a missing target, name or component.
 */
#include "engine/ui/Operations.h"

#include "engine/log/Log.h"

#include <stdexcept>
#include <unordered_map>

namespace engine::ui {
namespace {

struct Entry {
  std::size_t argumentIndex;
  Operations::Invoker invoker;
};

// A type of its own lets Invoke tell a missing component from a runtime_error thrown by the
// operation itself, which passes through to the caller.
class MissingComponent : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::unordered_map<std::string, Entry>& Table() {
  // Built on first use, so registrations made while other files initialise their statics find it
  // ready.
  static std::unordered_map<std::string, Entry> table = [] {
    std::unordered_map<std::string, Entry> t;
    t["GameObject.SetActive"] = {1, [](SceneObject& target, const OperationArgument& a) { target.SetActive(std::get<1>(a)); }};
    return t;
  }();
  return table;
}

}  // namespace

void detail::ThrowMissingComponent(const std::string& type, const SceneObject& target) {
  throw MissingComponent("no " + type + " on '" + target.Name() + "'");
}

void Operations::Add(const std::string& fullName, std::size_t argumentIndex, Invoker invoker) {
  Table()[fullName] = {argumentIndex, std::move(invoker)};
}

bool Operations::Has(const std::string& fullName) { return Table().count(fullName) > 0; }

void Operations::Check(const std::string& fullName, const OperationArgument& argument) {
  auto it = Table().find(fullName);
  if (it == Table().end()) throw std::invalid_argument("unknown operation '" + fullName + "'");
  // Indices must match exactly: a bool (1) is refused for an int operation (2), not converted.
  if (it->second.argumentIndex != argument.index())
    throw std::invalid_argument("operation '" + fullName + "' bound with an argument of the wrong type");
}

void Operations::Invoke(const PersistentCall& call) {
  SceneObject* target = call.target.Get();
  if (!target) {
    Log::Error(fmt::format("bound operation '{}' has no target", call.operation));
    return;
  }
  auto it = Table().find(call.operation);
  if (it == Table().end()) {
    Log::Error(fmt::format("bound operation '{}' is not registered", call.operation));
    return;
  }
  // A wrong argument type is not caught here, so bindings need to pass Check beforehand.
  try {
    it->second.invoker(*target, call.argument);
  } catch (const MissingComponent& e) {
    Log::Error(fmt::format("bound operation '{}' skipped: {}", call.operation, e.what()));
  }
}

}  // namespace engine::ui
