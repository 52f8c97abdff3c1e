/*
 * Fills buffers from the kernel's random source and renders them as hex or UUID text. Both text
 * functions draw through SecureRandomBytes, so its exception reaches their callers too.
 */
#include "engine/platform/SecureRandom.h"

#include <sys/random.h>

#include <cerrno>
#include <stdexcept>

namespace engine::platform {
namespace {

std::string Hex(const uint8_t* p, std::size_t n) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(n * 2);
  for (std::size_t i = 0; i < n; ++i) {
    // High nibble first, so 0xa7 gives "a7".
    out += kDigits[p[i] >> 4];
    out += kDigits[p[i] & 15];
  }
  return out;
}

}  // namespace

std::vector<uint8_t> SecureRandomBytes(std::size_t count) {
  std::vector<uint8_t> out(count);
  std::size_t got = 0;
  while (got < count) {
    // getrandom may deliver fewer bytes than asked, so each pass continues at `got`; a signal
    // interruption simply retries.
    ssize_t n = ::getrandom(out.data() + got, count - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("the system random source failed");
    }
    got += static_cast<std::size_t>(n);
  }
  return out;
}

std::string NewUuidV4() {
  auto b = SecureRandomBytes(16);
  // Version 4 goes in the high nibble and the variant bits 10 in byte 8: 0xff becomes 0x4f here
  // and 0xbf there.
  b[6] = static_cast<uint8_t>((b[6] & 0x0f) | 0x40);
  b[8] = static_cast<uint8_t>((b[8] & 0x3f) | 0x80);
  std::string h = Hex(b.data(), b.size());
  return h.substr(0, 8) + "-" + h.substr(8, 4) + "-" + h.substr(12, 4) + "-" + h.substr(16, 4) + "-" + h.substr(20);
}

std::string SecureRandomHex(std::size_t bytes) {
  auto b = SecureRandomBytes(bytes);
  return Hex(b.data(), b.size());
}

}  // namespace engine::platform
