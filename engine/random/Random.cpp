/*
 * Serves all draws from one shared generator, with a queue of scripted results in front of it.
 * Both Range overloads first call TakeScripted, which counts the draw and may supply the result;
 * Value goes through the float overload.
 */
#include "engine/random/Random.h"

#include <random>

namespace engine {
namespace {

struct RandomState {
  std::mt19937 gen{12345u};
  std::deque<double> script;
  uint64_t draws = 0;
};

RandomState& State() {
  static RandomState s;
  return s;
}

// Counts the draw whether or not a script value exists; `out` is untouched on false.
bool TakeScripted(double& out) {
  auto& s = State();
  ++s.draws;
  if (s.script.empty()) return false;
  out = s.script.front();
  s.script.pop_front();
  return true;
}

// Uniform in [0, 1] with both ends reachable.
double Unit() { return static_cast<double>(State().gen()) / 4294967295.0; }

}  // namespace

// Leaves queued script values in place.
void Random::InitState(uint32_t seed) {
  State().gen.seed(seed);
  State().draws = 0;
}

int Random::Range(int min, int max) {
  double scripted;
  if (TakeScripted(scripted)) return static_cast<int>(scripted);
  // The draw has been counted, but the generator doesn't advance.
  if (max <= min) return min;
  // Widened because the full int range spans 4294967295, too much for int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // The distribution includes both ends, so Range(0, 6) draws 0 to 5.
  std::uniform_int_distribution<uint64_t> dist(0, span - 1);
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(dist(State().gen)));
}

float Random::Range(float min, float max) {
  double scripted;
  if (TakeScripted(scripted)) return static_cast<float>(scripted);
  float v = static_cast<float>(min + (static_cast<double>(max) - min) * Unit());
  // Rounding to float may step just outside the bounds.
  if (min <= max) return v < min ? min : (v > max ? max : v);
  // Reversed bounds interpolate downwards from min, unclamped.
  return v;
}

float Random::Value() { return Range(0.0f, 1.0f); }

void Random::Script(std::initializer_list<double> values) {
  for (double v : values) State().script.push_back(v);
}

void Random::ClearScript() { State().script.clear(); }
std::size_t Random::ScriptedLeft() { return State().script.size(); }
uint64_t Random::DrawCount() { return State().draws; }

}  // namespace engine
