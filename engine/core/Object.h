#pragma once
// Base of everything a Ref can point at: scene objects, their transforms and components.
#include <memory>

namespace engine {

struct LifeToken {
  bool alive = true;
};

class EngineObject {
 public:
  EngineObject() : _token(std::make_shared<LifeToken>()) {}
  // A copy is a new object with a life of its own.
  EngineObject(const EngineObject&) : _token(std::make_shared<LifeToken>()) {}
  EngineObject& operator=(const EngineObject&) { return *this; }
  virtual ~EngineObject() { _token->alive = false; }

  bool IsAlive() const { return _token->alive; }
  const std::shared_ptr<LifeToken>& Token() const { return _token; }

 protected:
  friend class Engine;
  void MarkDead() { _token->alive = false; }

 private:
  std::shared_ptr<LifeToken> _token;
};

}  // namespace engine
