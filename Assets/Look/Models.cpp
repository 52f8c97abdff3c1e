/*
 * Supplies the meshes and materials that templates are built from, and assembles them into small
 * detached trees. Meshes and materials are made on first request and kept in function statics, so
 * equal requests return the same object, and a change made to a returned one shows on everything
 * that uses it. The composed models put their parts together through AddPart, which scales a unit
 * mesh to the wanted size. The trees themselves are new on each call and belong to the caller.
 */
#include "Assets/Look/Models.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/render/MeshRenderer.h"

#include <map>
#include <tuple>

namespace Assets::Look {
namespace {

// Enough facets for a phone screen; the renderer's cost grows with them.
constexpr int kRoundSegments = 16;
constexpr int kSphereRings = 10;
constexpr int kCapsuleRings = 4;
constexpr glm::vec3 kSunEuler{50.0f, -30.0f, 0.0f};
constexpr float kSunIntensity = 0.75f;

using ColorKey = std::tuple<float, float, float, float>;

// A vec4 has no ordering of its own, so a tuple serves as the map key. The match is exact: colours
// that differ in the last bit get separate materials.
ColorKey Key(const glm::vec4& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

namespace Meshes {
std::shared_ptr<engine::Mesh> Box() {
  static auto mesh = engine::Mesh::Box();
  return mesh;
}
std::shared_ptr<engine::Mesh> Prism() {
  static auto mesh = engine::Mesh::Prism();
  return mesh;
}
std::shared_ptr<engine::Mesh> Cylinder() {
  // A diameter and height of 1 let a part's scale read as its size: {0.07, 0.2, 0.07} is a rod
  // 0.07 thick and 0.2 high.
  static auto mesh = engine::Mesh::Cylinder(0.5f, 1.0f, kRoundSegments);
  return mesh;
}
std::shared_ptr<engine::Mesh> Sphere() {
  static auto mesh = engine::Mesh::Sphere(0.5f, kRoundSegments, kSphereRings);
  return mesh;
}
std::shared_ptr<engine::Mesh> Capsule() {
  static auto mesh = engine::Mesh::Capsule(0.5f, 2.0f, kRoundSegments, kCapsuleRings);
  return mesh;
}
std::shared_ptr<engine::Mesh> Plane() {
  static auto mesh = engine::Mesh::Plane();
  return mesh;
}
std::shared_ptr<engine::Mesh> Coin() {
  static auto mesh = [] {
    // Builds a cylinder of its own, because the texture coordinates are overwritten below and the
    // one from Cylinder() is shared. The point {0.5, 0.04} lies 0.92 from the middle of GoldCoin's
    // picture, beyond the 0.82 where its rim starts.
    auto m = engine::Mesh::Cylinder(0.5f, 1.0f, kRoundSegments);
    // The side comes first, two rings of vertices: it takes the rim's colour of the face picture.
    for (int v = 0; v < 2 * (kRoundSegments + 1); ++v) m->uvs[static_cast<std::size_t>(v)] = {0.5f, 0.04f};
    return m;
  }();
  return mesh;
}
}  // namespace Meshes

std::shared_ptr<engine::Material> GiftBox(int kind) {
  struct Wrap {
    glm::vec3 paper, ribbon;
    bool dotted, framed;
  };
  // Regular: red with a gold ribbon; rare: blue, framed in gold with a white ribbon; mystery:
  // violet with green ribbon and gold dots.
  static const Wrap wraps[] = {{{0.92f, 0.25f, 0.3f}, glm::vec3(Palette::Gold), false, false},
                               {{0.2f, 0.45f, 1.0f}, {0.96f, 0.97f, 1.0f}, false, true},
                               {{0.55f, 0.25f, 0.9f}, {0.35f, 0.95f, 0.45f}, true, false}};
  // One slot per kind, painted on the first request and shared by later boxes of that kind.
  static std::array<std::shared_ptr<engine::Material>, 3> materials;
  // Kinds out of range take the nearest end: -1 gives regular, 5 gives mystery.
  const int i = std::clamp(kind, 0, 2);
  auto& m = materials[static_cast<std::size_t>(i)];
  if (!m) {
    constexpr int kSize = 64;
    const Wrap& w = wraps[i];
    std::vector<uint8_t> pixels(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        // Doubling keeps the distance whole although the middle falls between pixels 31 and 32;
        // both of them give 1.
        const int dx = std::abs(2 * x + 1 - kSize), dy = std::abs(2 * y + 1 - kSize);  // 1..63 from the middle
        glm::vec3 c = w.paper;
        // Dots sit in every second 8 by 8 cell, like the dark squares of a chessboard, with a
        // radius of about two pixels. Pixel (4, 4) is the centre of one; (12, 4) falls in an odd
        // cell and stays paper.
        if (w.dotted && (x / 8 + y / 8) % 2 == 0 && (x % 8 - 4) * (x % 8 - 4) + (y % 8 - 4) * (y % 8 - 4) < 5)
          c = glm::vec3(Palette::Gold);
        // The distances are odd, so this starts at 57 and frames the face four pixels deep.
        if (w.framed && (dx > 56 || dy > 56)) c = glm::vec3(Palette::Gold);
        // Tested last, so the ribbon runs over dots and frame. It covers pixels 27 to 36 both
        // ways, a cross ten pixels wide.
        if (dx < 10 || dy < 10) c = w.ribbon;
        uint8_t* p = &pixels[static_cast<std::size_t>((y * kSize + x) * 4)];
        // The added half rounds to the nearest step instead of down: 0.25 becomes 63.75, then 64.
        // The clamp keeps the result within a byte.
        for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(std::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f);
        p[3] = 255;
      }
    m = std::make_shared<engine::Material>("Outline", glm::vec4(1.0f));
    m->SetTexture("_MainTex", std::make_shared<engine::Texture>(kSize, kSize, std::move(pixels)));
    m->SetColor("_OutlineColor", Palette::Ink);
    m->SetFloat("_OutlineWidth", OutlineWidth);
  }
  return m;
}

std::shared_ptr<engine::Material> GoldCoin() {
  static const auto material = [] {
    // A raised rim, a groove inside it and a diamond struck in the middle of the face.
    constexpr int kSize = 64;
    const glm::vec3 rim = glm::vec3(Palette::Gold) * 0.95f, groove = glm::vec3(Palette::Gold) * 0.7f,
                    face = glm::vec3(Palette::Coin), mark = glm::vec3(Palette::Gold) * 0.8f;
    std::vector<uint8_t> pixels(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        // Samples at pixel centres and maps them to -1..1, so the picture is symmetric: column 0
        // gives -0.984 and column 63 gives 0.984.
        const float u = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
        const float v = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
        const float r = std::sqrt(u * u + v * v);
        // The tests run from the outside in and the first match wins, so the groove is the band
        // from 0.7 to 0.82. The picture's corners, beyond the circle, count as rim too.
        const glm::vec3 c = r > 0.82f ? rim : r > 0.7f ? groove : std::abs(u) + std::abs(v) < 0.34f ? mark : face;
        uint8_t* p = &pixels[static_cast<std::size_t>((y * kSize + x) * 4)];
        for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(std::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f);
        p[3] = 255;
      }
    auto m = std::make_shared<engine::Material>("Outline", glm::vec4(1.0f));
    m->SetTexture("_MainTex", std::make_shared<engine::Texture>(kSize, kSize, std::move(pixels)));
    m->SetColor("_OutlineColor", Palette::Ink);
    m->SetFloat("_OutlineWidth", OutlineWidth);
    return m;
  }();
  return material;
}

std::shared_ptr<engine::Material> Toon(const glm::vec4& color) {
  static std::map<ColorKey, std::shared_ptr<engine::Material>> materials;
  // A new colour first gets an empty entry; m refers to that entry, so the assignment below fills
  // the cache itself.
  auto& m = materials[Key(color)];
  if (!m) {
    m = std::make_shared<engine::Material>("Outline", color);
    m->SetColor("_OutlineColor", Palette::Ink);
    m->SetFloat("_OutlineWidth", OutlineWidth);
  }
  return m;
}

std::shared_ptr<engine::Material> Plain(const glm::vec4& color) {
  // Kept apart from Toon's map: with one map, a colour first asked for with an outline would come
  // back outlined here.
  static std::map<ColorKey, std::shared_ptr<engine::Material>> materials;
  auto& m = materials[Key(color)];
  if (!m) m = std::make_shared<engine::Material>("Standard", color);
  return m;
}

// The parent owns the new part; the returned reference is for further set-up while the part
// exists.
engine::SceneObject& AddPart(engine::SceneObject& parent, std::string name, std::shared_ptr<engine::Mesh> mesh,
                             std::shared_ptr<engine::Material> material, glm::vec3 position, glm::vec3 scale,
                             glm::vec3 eulerDegrees) {
  auto& part = parent.CreateChild(std::move(name));
  auto& t = part.GetTransform();
  t.SetLocalPosition(position);
  t.SetLocalScale(scale);
  t.SetLocalEulerAngles(eulerDegrees);
  part.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
  return part;
}

std::unique_ptr<engine::SceneObject> BuildSun() {
  auto sun = std::make_unique<engine::SceneObject>("Sun");
  sun->GetTransform().SetLocalEulerAngles(kSunEuler);
  auto& light = sun->AddComponent<engine::Light>();
  light.color = Palette::Sunlight;
  light.intensity = kSunIntensity;
  return sun;
}

// Sets shared render settings rather than anything in the sun's tree, so BuildSun alone does not
// bring these colours with it.
void ApplyRenderSettings() {
  engine::RenderSettings::BackgroundColor() = Palette::Sky;
  engine::RenderSettings::Ambient() = Palette::Ambient;
}

MaterialLook MaterialLevelLook(int level) {
  constexpr int kLevels = static_cast<int>(Palette::MaterialLevels.size());
  // All levels' meshes are built together on the first call, whichever level it asks for.
  static const auto meshes = [] {
    std::array<std::shared_ptr<engine::Mesh>, kLevels> m;
    for (int i = 0; i < kLevels; ++i) {
      // The three levels of a family grow through 0.9, 1.0 and 1.1.
      const float grow = 0.9f + 0.1f * static_cast<float>(i % 3);
      switch (i / 3) {
        case 0: m[i] = engine::Mesh::Box(glm::vec3(0.8f * grow)); break;                  // ore
        case 1: m[i] = engine::Mesh::Box(glm::vec3(1.1f, 0.45f, 0.6f) * grow); break;     // bars
        case 2: m[i] = engine::Mesh::Prism(glm::vec3(0.8f, 1.2f, 0.8f) * grow); break;    // crystals
        default: m[i] = engine::Mesh::Sphere(0.5f * grow, kRoundSegments, kSphereRings); break;  // orbs
      }
    }
    return m;
  }();
  // One icon per family, in the order of the switch above. Twelve levels make i / 3 at most 3; a
  // thirteenth colour would need a fifth icon.
  static constexpr engine::Sprite::Shape icons[] = {engine::Sprite::Shape::Rectangle,
                                                    engine::Sprite::Shape::RoundedRectangle,
                                                    engine::Sprite::Shape::Diamond, engine::Sprite::Shape::Circle};
  // Level 5 becomes index 4: family 1, the bars, at size 1.0 with the rounded icon. Levels below 1
  // are treated as 1.
  const int i = std::clamp(level, 1, kLevels) - 1;
  return {Palette::MaterialLevels[static_cast<std::size_t>(i)], meshes[static_cast<std::size_t>(i)], icons[i / 3]};
}

std::unique_ptr<engine::SceneObject> BuildSword(const SwordLook& look) {
  auto sword = std::make_unique<engine::SceneObject>("Sword");
  // Scales positions and sizes alike, so the parts keep touching at any length. At length 1 the
  // guard ends at 0.18 where the blade begins, and the blade ends at 0.82 where the tip begins.
  const float k = look.length;
  // Blade and tip: a flat box ending in a prism, the prism's apex the point.
  AddPart(*sword, "Blade", Meshes::Box(), Toon(look.blade), glm::vec3(0.0f, 0.5f, 0.0f) * k,
          glm::vec3(0.14f, 0.64f, 0.04f) * k);
  AddPart(*sword, "Tip", Meshes::Prism(), Toon(look.blade), glm::vec3(0.0f, 0.9f, 0.0f) * k,
          glm::vec3(0.14f, 0.16f, 0.04f) * k);
  AddPart(*sword, "Guard", Meshes::Box(), Toon(look.guard), glm::vec3(0.0f, 0.15f, 0.0f) * k,
          glm::vec3(0.4f, 0.06f, 0.09f) * k);
  AddPart(*sword, "Grip", Meshes::Cylinder(), Toon(look.grip), glm::vec3(0.0f, 0.02f, 0.0f) * k,
          glm::vec3(0.07f, 0.2f, 0.07f) * k);
  AddPart(*sword, "Pommel", Meshes::Sphere(), Toon(look.pommel), glm::vec3(0.0f, -0.1f, 0.0f) * k,
          glm::vec3(0.1f) * k);
  return sword;
}

std::unique_ptr<engine::SceneObject> BuildGateFrame(const GateLook& look) {
  auto gate = std::make_unique<engine::SceneObject>("Gate");
  // Posts are centred on the edges, so the gate is one post wider than look.width, and the beam
  // adds that same amount to reach their outer sides.
  const float post = 0.18f, half = look.width * 0.5f;
  AddPart(*gate, "PostLeft", Meshes::Box(), Toon(look.frame), {-half, look.height * 0.5f, 0.0f},
          {post, look.height, post});
  AddPart(*gate, "PostRight", Meshes::Box(), Toon(look.frame), {half, look.height * 0.5f, 0.0f},
          {post, look.height, post});
  AddPart(*gate, "Beam", Meshes::Box(), Toon(look.frame), {0.0f, look.height, 0.0f}, {look.width + post, post, post});
  // Fills the opening exactly: at the default size it is 2.82 wide and its top, at 2.31, meets the
  // beam's underside.
  AddPart(*gate, "Panel", Meshes::Box(), Plain(look.panel), {0.0f, look.height * 0.5f, 0.0f},
          {look.width - post, look.height - post, 0.04f});
  return gate;
}

std::unique_ptr<engine::SceneObject> BuildCage(const CageLook& look) {
  auto cage = std::make_unique<engine::SceneObject>("Cage");
  const float plate = 0.12f, half = look.width * 0.5f, bar = 0.07f;
  AddPart(*cage, "Base", Meshes::Box(), Toon(look.base), {0.0f, plate * 0.5f, 0.0f}, {look.width, plate, look.width});
  AddPart(*cage, "Roof", Meshes::Box(), Toon(look.base), {0.0f, look.height - plate * 0.5f, 0.0f},
          {look.width, plate, look.width});
  // At least two, since n - 1 is both the number of bars laid per side and the divisor below; with
  // one, no bar would be laid.
  const int n = look.barsPerSide < 2 ? 2 : look.barsPerSide;
  // Bars fill the space between the plates: at the default height of 1.8 they are 1.56 high, from
  // 0.12 to 1.68.
  const float barHeight = look.height - 2.0f * plate;
  const float inset = half - bar;
  // Runs on across the sides, so bar names stay distinct: four per side, corners shared, gives
  // Bar0 to Bar11.
  int index = 0;
  // Around the square: each side's bars from one corner up to (not including) the next.
  const glm::vec2 corners[4] = {{-inset, -inset}, {inset, -inset}, {inset, inset}, {-inset, inset}};
  for (int side = 0; side < 4; ++side)
    for (int i = 0; i < n - 1; ++i) {
      // The corners are in the ground plane, so the vector's y is the bar's z. With n = 4 the bars
      // stand at 0, 1/3 and 2/3 of the side.
      glm::vec2 at = glm::mix(corners[side], corners[(side + 1) % 4], static_cast<float>(i) / static_cast<float>(n - 1));
      AddPart(*cage, "Bar" + std::to_string(index++), Meshes::Cylinder(), Toon(look.bars),
              {at.x, look.height * 0.5f, at.y}, {bar, barHeight, bar});
    }
  return cage;
}

}  // namespace Assets::Look
