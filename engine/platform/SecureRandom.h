#pragma once
// Identifiers (session keys, device keys) from the system's random source. Never the game's seeded
// generator: equal seeds would give equal keys, and every draw would shift the game's own sequence.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::platform {

// Throws std::runtime_error when the system cannot supply them.
std::vector<uint8_t> SecureRandomBytes(std::size_t count);
// A version 4 UUID: 36 characters, hyphenated, lower-case.
std::string NewUuidV4();
// Lower-case hex of `bytes` random bytes.
std::string SecureRandomHex(std::size_t bytes);

}  // namespace engine::platform
