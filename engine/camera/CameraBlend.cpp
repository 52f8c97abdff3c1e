/*
 * Picks the blend for a pair of camera names and turns a blend's progress into the new camera's
 * weight.
 */
#include "engine/camera/CameraBlend.h"

#include <algorithm>

namespace engine {

float CameraBlend::Weight(float progress) const {
  if (IsCut()) return 1.0f;
  float p = std::clamp(progress, 0.0f, 1.0f);
  if (style == CameraBlendStyle::Linear) return p;
  // Smoothstep, with zero slope at both ends: progress 0.25 gives 0.15625, and 0.5 gives 0.5.
  return p * p * (3.0f - 2.0f * p);
}

void CameraBlendTable::Add(std::string from, std::string to, const CameraBlend& blend) {
  _entries.push_back({std::move(from), std::move(to), blend});
}

CameraBlend CameraBlendTable::Find(const std::string& from, const std::string& to) const {
  auto find = [&](const std::string& f, const std::string& t) -> const CameraBlendEntry* {
    // Entries are scanned in the order added, so a later duplicate pair never takes effect.
    for (auto& e : _entries)
      if (e.from == f && e.to == t) return &e;
    return nullptr;
  };
  if (auto* e = find(from, to)) return e->blend;
  if (auto* e = find(from, kAnyCamera)) return e->blend;
  if (auto* e = find(kAnyCamera, to)) return e->blend;
  return _default;
}

}  // namespace engine
