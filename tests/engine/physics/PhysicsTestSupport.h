#pragma once
// A fresh engine stepping exactly one physics step per frame, a component that records its
// contact calls as "Name.TriggerBegin(Other)", and builders for boxes with or without bodies.
#include "tests/engine/core/EngineTestSupport.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <functional>
#include <string>
#include <vector>

namespace physics_test {

using engine_test::CallLog;

class Probe : public engine::Component, public engine::ContactListener {
 public:
  Probe(std::string name, CallLog* log) : name(std::move(name)), log(log) {}

  std::string name;
  CallLog* log;
  std::function<void(Probe&, engine::Collider&)> onTriggerBegin;
  std::function<void(Probe&, engine::Collider&)> onTriggerStay;
  std::function<void(Probe&, const engine::Collision&)> onCollisionBegin;
  std::vector<engine::Collision> collisions;  // every collision call, as received

 protected:
  void Add(const char* what, const engine::Collider& other) {
    log->push_back(name + "." + what + "(" + other.Object().Name() + ")");
  }
  void OnTriggerBegin(engine::Collider& other) override {
    Add("TriggerBegin", other);
    if (onTriggerBegin) onTriggerBegin(*this, other);
  }
  void OnTriggerStay(engine::Collider& other) override {
    Add("TriggerStay", other);
    if (onTriggerStay) onTriggerStay(*this, other);
  }
  void OnTriggerEnd(engine::Collider& other) override { Add("TriggerEnd", other); }
  void OnCollisionBegin(const engine::Collision& c) override {
    Add("CollisionBegin", *c.collider);
    collisions.push_back(c);
    if (onCollisionBegin) onCollisionBegin(*this, c);
  }
  void OnCollisionStay(const engine::Collision& c) override {
    Add("CollisionStay", *c.collider);
    collisions.push_back(c);
  }
  void OnCollisionEnd(const engine::Collision& c) override {
    Add("CollisionEnd", *c.collider);
    collisions.push_back(c);
  }
};

enum class Body { None, Kinematic, Dynamic };

class PhysicsTest : public engine_test::EngineTest {
 public:
  PhysicsTest() {
    engine::Physics::ResetSettings();
    driver.SetFrameDelta(engine::TimeState::kFixedDeltaTime);
  }
  ~PhysicsTest() override { engine::Physics::ResetSettings(); }

  // A unit box (or `size`) at `position`, with a probe named after the object.
  engine::SceneObject& Box(const std::string& name, const glm::vec3& position, Body body = Body::None,
                           bool trigger = false, const glm::vec3& size = glm::vec3(1.0f)) {
    engine::SceneObject& o = Make(name);
    o.GetTransform().SetPosition(position);
    if (body != Body::None) {
      auto& rb = o.AddComponent<engine::Rigidbody>();
      rb.SetIsKinematic(body == Body::Kinematic);
      rb.SetUseGravity(false);
    }
    auto& box = o.AddComponent<engine::BoxCollider>(size);
    box.SetIsTrigger(trigger);
    o.AddComponent<Probe>(name, &calls);
    return o;
  }
  Probe& ProbeOf(engine::SceneObject& o) { return *o.GetComponent<Probe>(); }

  // One frame, which is one physics step; returns what the probes recorded in it.
  CallLog Step() {
    calls.clear();
    driver.Step();
    CallLog out;
    out.swap(calls);
    return out;
  }
};

}  // namespace physics_test
