#pragma once
// The shared random generator. Integer ranges exclude the upper bound, float ranges include both.
#include <cstdint>
#include <deque>

namespace engine {

class Random {
 public:
  static void InitState(uint32_t seed);
  // [min, max); returns min when max <= min.
  static int Range(int min, int max);
  // [min, max], both included.
  static float Range(float min, float max);
  // [0, 1], both included.
  static float Value();

  // Tests script the next draws: each scripted value is returned as the result of the next draw
  // (cast to int for integer ranges), whatever range that draw asks for.
  static void Script(std::initializer_list<double> values);
  static void ClearScript();
  static std::size_t ScriptedLeft();
  // How many draws were taken since the last InitState; tests check that a draw did or did not happen.
  static uint64_t DrawCount();
};

}  // namespace engine
