#pragma once
// The GLSL 330 sources of the renderer's programs.
namespace engine::gl::shaders {

// Lit meshes, drawn instanced: everything that differs between two draws of one mesh comes per
// instance, so a frame sets its uniforms once.
#define FORGERUN_MESH_INPUTS \
  "layout(location = 0) in vec3 aPosition;\n" \
  "layout(location = 1) in vec3 aNormal;\n" \
  "layout(location = 2) in vec2 aUv;\n" \
  "layout(location = 3) in vec3 aSmoothNormal;\n" \
  "layout(location = 4) in mat4 iModel;\n" \
  "layout(location = 8) in mat3 iNormalMatrix;\n" \
  "layout(location = 11) in vec4 iColor;\n" \
  "layout(location = 12) in vec4 iUvTransform;\n" \
  "layout(location = 13) in float iOutlineWidth;\n" \
  "uniform mat4 uViewProjection;\n"

inline constexpr const char* kMeshVertex = "#version 330 core\n" FORGERUN_MESH_INPUTS R"(
out vec3 vNormal;
out vec2 vUv;
flat out vec4 vColor;
void main() {
  vNormal = iNormalMatrix * aNormal;
  vUv = aUv * iUvTransform.xy + iUvTransform.zw;
  vColor = iColor;
  gl_Position = uViewProjection * (iModel * vec4(aPosition, 1.0));
}
)";

inline constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;
uniform sampler2D uMainTex;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
  vec4 albedo = vColor * texture(uMainTex, vUv);
  float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
  vec3 light = uAmbient + uLightColor * diffuse;
  fragColor = vec4(min(albedo.rgb * light, vec3(1.0)), albedo.a);
}
)";

// Outline hulls: each vertex pushed out on the screen, the way its smoothed normal points
// there, by the instance's width in pixels (so a rim keeps its width near and far), drawn flat
// in the instance's colour.
inline constexpr const char* kOutlineVertex = "#version 330 core\n" FORGERUN_MESH_INPUTS R"(
uniform vec2 uViewportSize;
flat out vec4 vColor;
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  vec4 clip = uViewProjection * world;
  vec4 normal = uViewProjection * vec4(normalize(iNormalMatrix * aSmoothNormal), 0.0);
  // How the projected point moves, in pixels, as the vertex moves along its normal.
  vec2 along = (normal.xy * clip.w - clip.xy * normal.w) * uViewportSize;
  if (dot(along, along) > 1e-12) clip.xy += normalize(along) * iOutlineWidth * 2.0 / uViewportSize * clip.w;
  vColor = iColor;
  gl_Position = clip;
}
)";

inline constexpr const char* kOutlineFragment = R"(#version 330 core
flat in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

#undef FORGERUN_MESH_INPUTS

// Particles: camera-facing squares, a soft round spot each.
inline constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aCentre;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in float aSize;
layout(location = 3) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec4 centre = uView * vec4(aCentre, 1.0);
  centre.xy += aCorner * aSize * 0.5;
  vCorner = aCorner;
  vColor = aColor;
  gl_Position = uProjection * centre;
}
)";

inline constexpr const char* kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float d = length(vCorner);
  if (d > 1.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.6, 1.0, d)));
}
)";

}  // namespace engine::gl::shaders

namespace engine::gl::shaders {

// Screen elements. aFill: method (-1 none, 0 horizontal, 1 vertical, 2 radial), origin, amount,
// clockwise; aLocal: the point's place in the drawn rectangle, 0..1. aKind: 0 a sprite-atlas
// texel, 1 a glyph's distance field.
inline constexpr const char* kScreenVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aFill;
layout(location = 5) in float aKind;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec4 vFill;
flat out float vKind;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vFill = aFill;
  vKind = aKind;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kScreenFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec4 vFill;
flat in float vKind;
uniform sampler2D uSprites;
uniform sampler2D uGlyphs;
out vec4 fragColor;
const float kTurn = 6.28318530718;
bool Filled(vec2 uv) {
  int method = int(vFill.x + 0.5);
  int origin = int(vFill.y + 0.5);
  float amount = vFill.z;
  if (method == 0) return (origin == 1 ? 1.0 - uv.x : uv.x) < amount;
  if (method == 1) return (origin == 1 ? 1.0 - uv.y : uv.y) < amount;
  vec2 d = uv - vec2(0.5);
  if (d == vec2(0.0)) return true;
  float start = origin == 0 ? -0.25 : origin == 1 ? 0.0 : origin == 2 ? 0.25 : 0.5;
  float angle = atan(d.y, d.x) / kTurn;
  float turn = vFill.w > 0.5 ? start - angle : angle - start;
  turn -= floor(turn);
  return turn < amount;
}
void main() {
  if (vFill.x >= 0.0 && !Filled(vLocal)) discard;
  vec4 c;
  if (vKind < 0.5) {
    c = texture(uSprites, vUv) * vColor;
  } else {
    float d = texture(uGlyphs, vUv).r;
    float edge = max(fwidth(d) * 0.75, 1.0 / 255.0);
    c = vec4(vColor.rgb, vColor.a * smoothstep(0.5 - edge, 0.5 + edge, d));
  }
  if (c.a <= 0.0) discard;
  fragColor = c;
}
)";

}  // namespace engine::gl::shaders
