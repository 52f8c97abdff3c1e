#pragma once
#include <string>
#include <vector>

namespace engine {

enum class CameraBlendStyle { Cut, EaseInOut, Linear };

struct CameraBlend {
  CameraBlendStyle style = CameraBlendStyle::EaseInOut;
  float duration = 2.0f;  // seconds

  bool IsCut() const { return style == CameraBlendStyle::Cut || !(duration > 0.0f); }
  // The weight of the new camera at a progress in [0, 1]: linear, or smooth at both ends.
  float Weight(float progress) const;
};

// "*" stands for any camera on either side.
inline constexpr const char* kAnyCamera = "*";

struct CameraBlendEntry {
  std::string from;
  std::string to;
  CameraBlend blend;
};

// The blends between virtual cameras by their object names: the first entry for exactly
// from -> to, else from -> any, else any -> to, else the default.
class CameraBlendTable {
 public:
  CameraBlendTable() = default;
  explicit CameraBlendTable(CameraBlend defaultBlend) : _default(defaultBlend) {}

  const CameraBlend& Default() const { return _default; }
  void SetDefault(const CameraBlend& blend) { _default = blend; }
  void Add(std::string from, std::string to, const CameraBlend& blend);
  const std::vector<CameraBlendEntry>& Entries() const { return _entries; }
  CameraBlend Find(const std::string& from, const std::string& to) const;

 private:
  CameraBlend _default;
  std::vector<CameraBlendEntry> _entries;
};

}  // namespace engine
