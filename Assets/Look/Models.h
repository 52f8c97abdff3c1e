#pragma once
// The primitive models the game's templates are built from: shared procedural meshes at the
// look's detail, outlined cartoon materials, the scene light, and a few composed models (a sword,
// a gate frame, a cage). Each builder returns a detached tree, as template builders want.
#include "Assets/Look/Palette.h"
#include "engine/assets/Sprite.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace Assets::Look {

// Unit shapes (engine::Mesh's conventions), built once and shared, so that alike parts batch.
namespace Meshes {
std::shared_ptr<engine::Mesh> Box();
std::shared_ptr<engine::Mesh> Prism();
std::shared_ptr<engine::Mesh> Cylinder();
std::shared_ptr<engine::Mesh> Sphere();
std::shared_ptr<engine::Mesh> Capsule();  // radius 0.5, height 2
std::shared_ptr<engine::Mesh> Plane();
// A cylinder whose faces carry a picture and whose side takes that picture's rim colour.
std::shared_ptr<engine::Mesh> Coin();
}  // namespace Meshes

// Screen pixels.
inline constexpr float OutlineWidth = 2.0f;

// An outlined material in a colour, one per colour; blended when the colour is see-through.
std::shared_ptr<engine::Material> Toon(const glm::vec4& color);
// A gold coin's face on Meshes::Coin: rim, groove and a struck mark.
std::shared_ptr<engine::Material> GoldCoin();
// Wrapping paper and ribbon on every face of a box, by gift-box kind: 0 regular, 1 rare,
// 2 mystery.
std::shared_ptr<engine::Material> GiftBox(int kind);
// A material without an outline (glass, panels, the track).
std::shared_ptr<engine::Material> Plain(const glm::vec4& color);

// A part: a child named name with a mesh and material, placed and sized in its parent.
engine::SceneObject& AddPart(engine::SceneObject& parent, std::string name, std::shared_ptr<engine::Mesh> mesh,
                             std::shared_ptr<engine::Material> material, glm::vec3 position, glm::vec3 scale,
                             glm::vec3 eulerDegrees = glm::vec3(0.0f));

// The sun of every scene, and the render settings that go with it.
std::unique_ptr<engine::SceneObject> BuildSun();
void ApplyRenderSettings();

// A merge-table material of a level: its colour and its family's shape, a little larger for each
// level within the family (sized in the mesh, so the item itself keeps a uniform scale); the flat
// icon of the same family for screens. Levels past the last repeat the last.
struct MaterialLook {
  glm::vec4 color;
  std::shared_ptr<engine::Mesh> mesh;
  engine::Sprite::Shape icon;
};
MaterialLook MaterialLevelLook(int level);

struct SwordLook {
  glm::vec4 blade = Palette::Steel;
  glm::vec4 guard = Palette::Gold;
  glm::vec4 grip = Palette::Leather;
  glm::vec4 pommel = Palette::Gold;
  float length = 1.0f;  // tip to pommel, about
};
// Points up (+Y) with the grip at the origin; the flat of the blade faces Z.
std::unique_ptr<engine::SceneObject> BuildSword(const SwordLook& look = {});

struct GateLook {
  float width = 3.0f;
  float height = 2.4f;
  glm::vec4 frame = Palette::GateFrame;
  glm::vec4 panel = Palette::GateGood;
};
// Stands on the origin, facing -Z (towards the runner), panel between two posts under a beam.
std::unique_ptr<engine::SceneObject> BuildGateFrame(const GateLook& look = {});

struct CageLook {
  float width = 1.6f;
  float height = 1.8f;
  int barsPerSide = 4;
  glm::vec4 bars = Palette::CageBars;
  glm::vec4 base = Palette::CageBase;
};
// Stands on the origin: a base, a roof and bars around the square between them.
std::unique_ptr<engine::SceneObject> BuildCage(const CageLook& look = {});

}  // namespace Assets::Look
