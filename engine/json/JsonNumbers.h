#pragma once
// JSON numbers in their shortest round-trip form. A float widened to double prints as
// 0.10000000149011612; through here it prints as 0.1 (the shortest text that reads back as the
// same float), and the JSON library writes doubles in their shortest form already.
#include <nlohmann/json.hpp>

namespace engine::json {

// The double whose shortest text equals the float's shortest text; non-finite values become null.
nlohmann::ordered_json FloatNumber(float value);

}  // namespace engine::json
