// The physics step of a run: a crowd of 51 kinematic sword triggers sweeping along a track of 400
// static colliders and triggers, with contact handlers that look at what they touch.
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

namespace {

constexpr float kStep = engine::TimeState::kFixedDeltaTime;
constexpr int kSwords = 51;
constexpr int kPerRow = 7;
constexpr int kTrackColliders = 400;
constexpr float kTrackLength = 400.0f;
constexpr float kSpeed = 10.0f;
constexpr int kCrowdLayer = 3;  // the crowd's members never touch one another

class Obstacle : public engine::Component {};
class Gate : public engine::Component {};

// Looks at the other side the way a sword does: a few component lookups per contact.
class SwordContacts : public engine::Component, public engine::ContactListener {
 public:
  int contacts = 0;
  int calls = 0;

 protected:
  void OnTriggerBegin(engine::Collider& other) override {
    ++calls;
    contacts += other.GetComponent<Obstacle>() != nullptr;
    contacts += other.GetComponent<Gate>() != nullptr;
    contacts += other.GetComponent<engine::Rigidbody>() != nullptr;
  }
  void OnTriggerStay(engine::Collider& other) override {
    ++calls;
    contacts += other.GetComponent<Obstacle>() != nullptr;
    benchmark::DoNotOptimize(contacts);
  }
};

// Moves the crowd forward every fixed step; back to the start at the end of the track.
class Runner : public engine::Component {
 protected:
  void OnFixedStep() override {
    auto& t = GetTransform();
    glm::vec3 p = t.LocalPosition();
    p.z += kSpeed * kStep;
    if (p.z > kTrackLength) p.z = -5.0f;
    t.SetLocalPosition(p);
  }
};

// Rows every 2 units: pairs of gates across the whole track, then an obstacle and a pickup.
void BuildTrack() {
  for (int i = 0; i < kTrackColliders; ++i) {
    int row = i / 2;
    float side = i % 2 ? 1.0f : -1.0f;
    float z = kTrackLength * static_cast<float>(row) / (kTrackColliders / 2);
    bool gates = row % 2 == 0;
    auto& o = engine::SceneObject::Create(gates ? "Gate" : "Obstacle");
    o.GetTransform().SetPosition({side * (gates ? 4.0f : 2.0f), 0.5f, z});
    if (gates) {
      o.AddComponent<engine::BoxCollider>(glm::vec3(8.0f, 3.0f, 1.0f)).SetIsTrigger(true);
      o.AddComponent<Gate>();
    } else if (side < 0) {
      o.AddComponent<engine::BoxCollider>(glm::vec3(1.0f));
      o.AddComponent<Obstacle>();
    } else {
      o.AddComponent<engine::SphereCollider>(0.6f).SetIsTrigger(true);
      o.AddComponent<Obstacle>();
    }
  }
}

void BuildCrowd() {
  auto& holder = engine::SceneObject::Create("SwordsHolder");
  holder.AddComponent<Runner>();
  for (int i = 0; i < kSwords; ++i) {
    auto& sword = holder.CreateChild("Sword");
    sword.SetLayer(kCrowdLayer);
    float x = (static_cast<float>(i % kPerRow) - (kPerRow - 1) * 0.5f) * 0.8f;
    float z = -static_cast<float>(i / kPerRow) * 0.8f;
    sword.GetTransform().SetLocalPosition({x, 0.5f, z});
    sword.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    sword.AddComponent<engine::BoxCollider>(glm::vec3(0.3f, 0.3f, 1.5f)).SetIsTrigger(true);
    sword.AddComponent<SwordContacts>();
  }
}

void BM_PhysicsStepOfASwordCrowd(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  engine::Physics::ResetSettings();
  engine::Physics::IgnoreLayerCollision(kCrowdLayer, kCrowdLayer);
  engine::Engine eng;
  BuildTrack();
  BuildCrowd();
  for (int i = 0; i < 100; ++i) eng.Step(kStep);  // into the track, past every first frame
  auto swords = eng.FindAllActive<SwordContacts>();
  int before = 0;
  for (auto* s : swords) before += s->calls;
  for (auto _ : state) eng.Step(kStep);  // one frame, one physics step
  int after = 0;
  for (auto* s : swords) after += s->calls;
  state.counters["sword_calls"] = static_cast<double>(after - before) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * kSwords);
}
BENCHMARK(BM_PhysicsStepOfASwordCrowd)->Unit(benchmark::kMicrosecond);

// Picking rays into the same scene between steps: straight down the track from each sword, and
// across it, with and without triggers.
void BM_PhysicsRaycastIntoTheTrack(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  engine::Physics::ResetSettings();
  engine::Physics::IgnoreLayerCollision(kCrowdLayer, kCrowdLayer);
  engine::Engine eng;
  BuildTrack();
  BuildCrowd();
  for (int i = 0; i < 100; ++i) eng.Step(kStep);
  int hits = 0;
  for (auto _ : state) {
    for (int i = 0; i < 16; ++i) {
      float z = 25.0f * static_cast<float>(i);
      hits += engine::Physics::CastRay({0, 10, z}, {0, -1, 0}).has_value();
      hits += engine::Physics::CastRay({-20, 0.5f, z + 1.0f}, {1, 0, 0}, 100.0f, engine::Physics::kDefaultRaycastLayers,
                                       false)
                  .has_value();
    }
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * 32);
}
BENCHMARK(BM_PhysicsRaycastIntoTheTrack)->Unit(benchmark::kMicrosecond);

// The same frame with the physics module idle, to tell its share from the frame loop's.
void BM_FrameWithoutPhysics(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  engine::Engine eng;
  auto& holder = engine::SceneObject::Create("SwordsHolder");
  holder.AddComponent<Runner>();
  // As many components as the physics frame has, colliders and bodies replaced by plain ones.
  for (int i = 0; i < kSwords; ++i) {
    auto& sword = holder.CreateChild("Sword");
    sword.AddComponent<Obstacle>();
    sword.AddComponent<Gate>();
    sword.AddComponent<SwordContacts>();
  }
  for (int i = 0; i < kTrackColliders; ++i) {
    auto& o = engine::SceneObject::Create("Obstacle");
    o.AddComponent<Obstacle>();
    o.AddComponent<Gate>();
  }
  for (int i = 0; i < 100; ++i) eng.Step(kStep);
  for (auto _ : state) eng.Step(kStep);
}
BENCHMARK(BM_FrameWithoutPhysics)->Unit(benchmark::kMicrosecond);

}  // namespace
