/*
 * Turns the active UI trees into triangles on the CPU, then draws them back to front without
 * writing depth. Draw gathers the root canvases and Collect walks each tree, opening layers
 * through NewLayer and narrowing clips through MaskClip. Images, texts and particles all become
 * quads, which Emit appends to a layer as vertices grouped into runs. After the walk Draw sorts
 * the filled layers and Submit uploads and draws them in turn. Layer storage is reused between
 * frames, and the view, the projection and the layer count must be set before the first NewLayer.
 */
#include "engine/gl/ScreenPass.h"

#include "engine/assets/Sprite.h"
#include "engine/core/Engine.h"
#include "engine/gl/Shaders.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRuntime.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine::gl {
namespace {

// Both signs of both axes occur, so the four outline copies land in the same places whatever the
// sign of the effect distance.
constexpr glm::vec2 kOutlineDirections[4] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

// The first enabled component in the object's order, or null; a disabled one does not hide an
// enabled one after it.
template <class T>
const T* EnabledComponent(const SceneObject& o) {
  for (auto* c : o.GetComponents<T>())
    if (c->Enabled()) return c;
  return nullptr;
}

// Light sprites carry a dark glyph, dark ones a white glyph.
glm::vec4 GlyphColorOn(const glm::vec4& sprite) {
  // Channels are weighted by perceived brightness: yellow (1, 1, 0) gives 0.93 and gets the dark
  // glyph, red (1, 0, 0) gives 0.21 and gets the white one. Alpha plays no part.
  float luminance = 0.2126f * sprite.r + 0.7152f * sprite.g + 0.0722f * sprite.b;
  return luminance > 0.7f ? glm::vec4(0.13f, 0.13f, 0.2f, 1.0f) : glm::vec4(1.0f);
}

}  // namespace

ScreenPass::ScreenPass() : _program(shaders::kScreenVertex, shaders::kScreenFragment) {
  _viewProjection = _program.Location("uViewProjection");
  // glUniform calls act on the program in use, so this must come before the sampler units are set.
  // Draw and Submit bind the sprite page to unit 0 and glyph pages to unit 1 to match.
  _program.Use();
  _program.Set("uSprites", 0);
  _program.Set("uGlyphs", 1);
  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_vbo);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  // Index and size must agree with the layout locations in kScreenVertex. glVertexAttribPointer
  // records the buffer bound at the time of the call, which is why _vbo is bound first.
  auto attribute = [&](GLuint index, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
  };
  attribute(0, 3, offsetof(Vertex, position));
  attribute(1, 2, offsetof(Vertex, uv));
  attribute(2, 4, offsetof(Vertex, color));
  attribute(3, 2, offsetof(Vertex, local));
  attribute(4, 4, offsetof(Vertex, fill));
  attribute(5, 1, offsetof(Vertex, kind));
  glBindVertexArray(0);
}

// The GL context must still be current here.
ScreenPass::~ScreenPass() {
  glDeleteBuffers(1, &_vbo);
  glDeleteVertexArrays(1, &_vao);
}

// Creates a font's atlas on first use. The map is keyed by ownership, so the order of its keys
// stays valid even after a font has expired.
GlyphAtlas& ScreenPass::GlyphsFor(const std::shared_ptr<ui::Font>& font) {
  auto& slot = _glyphs[font];
  if (!slot) slot = std::make_unique<GlyphAtlas>(font);
  return *slot;
}

// Takes the next layer slot, clearing its lists but keeping their capacity. The result is an index
// because emplace_back can move the layers; a reference held across this call could dangle.
std::size_t ScreenPass::NewLayer(const ui::Canvas& root, int order) {
  if (_layerCount == _layers.size()) _layers.emplace_back();
  Layer& layer = _layers[_layerCount];
  layer.vertices.clear();
  layer.runs.clear();
  ui::RenderMode mode = root.GetRenderMode();
  layer.overlay = mode == ui::RenderMode::ScreenSpaceOverlay;
  layer.world = mode == ui::RenderMode::WorldSpace;
  layer.order = order;
  layer.index = static_cast<int>(_layerCount);
  layer.viewProjection = layer.world ? _view.ViewProjection() : _screenProjection;
  return _layerCount++;
}

void ScreenPass::Draw(const View& view, int width, int height) {
  _stats = {};
  _layerCount = 0;
  if (!ui::UiRuntime::Find() || width <= 0 || height <= 0) return;
  ui::Canvas::ForceUpdateCanvases();
  _view = view;
  _framebuffer = {static_cast<float>(width), static_cast<float>(height)};
  // One unit is one framebuffer pixel with the origin at the bottom left. The deep z range keeps
  // elements moved or turned out of the plane from being cut off.
  _screenProjection = glm::ortho(0.0f, _framebuffer.x, 0.0f, _framebuffer.y, -100000.0f, 100000.0f);

  std::vector<const ui::Canvas*> roots;
  Engine::Current().ForEachActiveObject([&](SceneObject& o) {
    for (auto* canvas : o.GetComponents<ui::Canvas>())
      if (canvas->Enabled() && canvas->IsRootCanvas()) {
        roots.push_back(canvas);
        break;
      }
  });
  for (const ui::Canvas* root : roots) Collect(root->Object(), NewLayer(*root, root->SortingOrder()), {}, *root);

  // Pointers into _layers are taken only now that the walk is over and the vector can no longer
  // grow.
  std::vector<const Layer*> order;
  for (std::size_t i = 0; i < _layerCount; ++i)
    if (!_layers[i].vertices.empty()) order.push_back(&_layers[i]);
  // Overlays go last, then lower orders first, then creation order. A camera canvas of order 5 is
  // thus drawn before an overlay of order 0, which covers it.
  std::stable_sort(order.begin(), order.end(), [](const Layer* a, const Layer* b) {
    if (a->overlay != b->overlay) return !a->overlay;
    if (a->order != b->order) return a->order < b->order;
    return a->index < b->index;
  });
  _stats.layers = static_cast<int>(order.size());
  if (order.empty()) return;

  glViewport(0, 0, width, height);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up: 0.5 over an empty target leaves 0.5, where
  // the colour factors would leave 0.25.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  _program.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, _sprites.Texture());
  glBindVertexArray(_vao);
  // Submit's glBufferData goes to whatever GL_ARRAY_BUFFER holds, and binding the vertex array
  // does not restore that.
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  for (const Layer* layer : order) Submit(*layer);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  // With the depth mask left off, a later depth clear would have no effect.
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  glActiveTexture(GL_TEXTURE0);
}

void ScreenPass::Submit(const Layer& layer) {
  if (layer.world) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glViewport(_view.viewport.x, _view.viewport.y, _view.viewport.z, _view.viewport.w);
  } else {
    glDisable(GL_DEPTH_TEST);
    glViewport(0, 0, static_cast<GLsizei>(_framebuffer.x), static_cast<GLsizei>(_framebuffer.y));
  }
  glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, &layer.viewProjection[0][0]);
  // Replaces the buffer's whole contents for each layer, so a run's first vertex counts from the
  // start of its own layer.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(layer.vertices.size() * sizeof(Vertex)), layer.vertices.data(),
               GL_STREAM_DRAW);
  for (const Run& run : layer.runs) {
    if (run.count == 0) continue;
    if (run.clip.on) {
      glm::vec4 b = run.clip.box;
      // Rounds outwards so that partly covered pixels stay: 10.4 to 20.2 becomes 10 to 21, a width
      // of 11.
      int x0 = static_cast<int>(std::floor(b.x)), y0 = static_cast<int>(std::floor(b.y));
      int x1 = static_cast<int>(std::ceil(b.z)), y1 = static_cast<int>(std::ceil(b.w));
      if (x1 <= x0 || y1 <= y0) continue;
      glEnable(GL_SCISSOR_TEST);
      glScissor(x0, y0, x1 - x0, y1 - y0);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, run.glyphs);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    ++_stats.batches;
  }
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_DEPTH_TEST);
}

// The pixel box around the object's projected corners, cut down by the outer clip. A rotated mask
// therefore clips to its upright bounding box, not to its true outline.
ScreenPass::Clip ScreenPass::MaskClip(const SceneObject& object, std::size_t layer, const Clip& outer) const {
  const auto* rect = ui::RectTransform::Of(object);
  if (!rect) return outer;
  const glm::mat4& vp = _layers[layer].viewProjection;
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (const glm::vec3& corner : rect->WorldCorners()) {
    glm::vec4 clip = vp * glm::vec4(corner, 1.0f);
    if (clip.w <= 1e-6f) return outer;  // behind the camera: no sensible box
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    glm::vec2 px = (ndc * 0.5f + 0.5f) * _framebuffer;
    lo = glm::min(lo, px);
    hi = glm::max(hi, px);
  }
  Clip c{true, {lo.x, lo.y, hi.x, hi.y}};
  // Boxes that do not overlap give a maximum below the minimum; Collect takes that as empty and
  // drops the subtree.
  if (outer.on)
    c.box = {std::max(c.box.x, outer.box.x), std::max(c.box.y, outer.box.y), std::min(c.box.z, outer.box.z),
             std::min(c.box.w, outer.box.w)};
  return c;
}

// Layer and clip are passed by value, so a change made here reaches this object and its
// descendants but not its siblings. A nested layer still inherits the clip around it.
void ScreenPass::Collect(const SceneObject& object, std::size_t layer, Clip clip, const ui::Canvas& root) {
  if (!object.ActiveInHierarchy()) return;
  if (const auto* canvas = EnabledComponent<ui::Canvas>(object);
      canvas && canvas != &root && canvas->OverrideSorting())
    layer = NewLayer(root, canvas->SortingOrder());
  if (EnabledComponent<ui::RectMask2D>(object)) clip = MaskClip(object, layer, clip);
  if (clip.on && (clip.box.z <= clip.box.x || clip.box.w <= clip.box.y)) return;  // masked away entirely

  // Screens are trees of rectangles: what hangs under a plain transform is neither drawn nor hit.
  const auto* rect = ui::RectTransform::Of(object);
  if (!rect) return;
  glm::mat4 matrix = rect->LocalToWorldMatrix();
  // An object's own graphics come before its children's, so children cover their parent within a
  // layer.
  for (const auto& component : object.Components()) {
    if (!component->Enabled()) continue;
    if (const auto* image = dynamic_cast<const ui::Image*>(component.get())) EmitImage(layer, clip, *image, matrix);
    else if (const auto* text = dynamic_cast<const ui::Text*>(component.get())) EmitText(layer, clip, *text, matrix);
    else if (const auto* particles = dynamic_cast<const ParticleSystem*>(component.get())) EmitParticles(layer, clip, *particles);
  }
  for (const auto& child : object.Children()) Collect(*child, layer, clip, root);
}

void ScreenPass::Emit(std::size_t layerIndex, const Clip& clip, const glm::mat4& m, const Quad& q) {
  Layer& layer = _layers[layerIndex];
  // A run is one draw call, so it needs one clip and one glyph page. Sprites (page 0) fit any run:
  // sprite, text of page 7, sprite share a run, and text of page 9 then starts another.
  bool fresh = layer.runs.empty() || !(layer.runs.back().clip == clip) ||
               (q.glyphs != 0 && layer.runs.back().glyphs != 0 && layer.runs.back().glyphs != q.glyphs);
  if (fresh) layer.runs.push_back({clip, q.glyphs, layer.vertices.size(), 0});
  Run& run = layer.runs.back();
  if (run.glyphs == 0) run.glyphs = q.glyphs;
  const glm::vec2 lo = q.rect.min, hi = q.rect.Max();
  const glm::vec2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  const glm::vec2 uvs[4] = {q.uvMin, {q.uvMax.x, q.uvMin.y}, q.uvMax, {q.uvMin.x, q.uvMax.y}};
  const glm::vec2 locals[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i : {0, 1, 2, 0, 2, 3}) {
    glm::vec4 p = m * glm::vec4(corners[i], 0.0f, 1.0f);
    layer.vertices.push_back({glm::vec3(p), uvs[i], q.color, locals[i], q.fill, q.kind});
  }
  run.count += 6;
}

// Particles of a screen are drawn with it, in its order, as round sparks in the canvas's space.
void ScreenPass::EmitParticles(std::size_t layer, const Clip& clip, const ParticleSystem& particles) {
  // Static so that the atlas, which looks sprites up by owner, finds the same spark again instead
  // of rasterising a new one per call.
  static const auto spark = std::make_shared<Sprite>(Sprite::Shape::Circle, glm::vec4(1.0f));
  const SpriteAtlas::Region sparkRegion = _sprites.Get(spark);
  for (const ParticleBillboard& b : particles.Billboards()) {
    Quad q;
    q.rect.min = glm::vec2(b.position) - glm::vec2(b.size * 0.5f);
    q.rect.size = glm::vec2(b.size);
    q.uvMin = sparkRegion.uvMin;
    q.uvMax = sparkRegion.uvMax;
    q.color = b.color;
    Emit(layer, clip, glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, b.position.z)), q);
  }
}

void ScreenPass::EmitImage(std::size_t layer, const Clip& clip, const ui::Image& image, const glm::mat4& matrix) {
  ui::Rect drawn = image.DrawnRect();
  if (drawn.size.x <= 0.0f || drawn.size.y <= 0.0f) return;
  Quad q;
  q.rect = drawn;
  if (image.GetType() == ui::Image::Type::Filled) {
    if (image.FillAmount() <= 0.0f) return;
    // A full image keeps the default method of -1, which turns the shader's fill test off. The
    // numbers below are those its Filled function expects.
    if (image.FillAmount() < 1.0f) {
      float method = image.GetFillMethod() == ui::Image::FillMethod::Horizontal ? 0.0f
                     : image.GetFillMethod() == ui::Image::FillMethod::Vertical ? 1.0f
                                                                                 : 2.0f;
      q.fill = {method, static_cast<float>(image.FillOrigin()), image.FillAmount(), image.FillClockwise() ? 1.0f : 0.0f};
    }
  }
  SpriteAtlas::Region region = _sprites.Get(image.GetSprite());
  q.uvMin = region.uvMin;
  q.uvMax = region.uvMax;
  const glm::vec4 color = image.EffectiveColor();
  // Outline copies are emitted first so the image covers them, and they take its alpha so both
  // fade together.
  if (const auto* outline = EnabledComponent<ui::Outline>(image.Object())) {
    Quad copy = q;
    copy.color = outline->EffectColor();
    copy.color.a *= color.a;
    for (glm::vec2 dir : kOutlineDirections) {
      copy.rect.min = drawn.min + dir * outline->EffectDistance();
      Emit(layer, clip, matrix, copy);
    }
  }
  q.color = color;
  Emit(layer, clip, matrix, q);
  ++_stats.images;

  const auto& sprite = image.GetSprite();
  if (sprite && !sprite->Glyph().empty()) {
    const auto& font = ui::Font::Default();
    float unit = font->MeasureWidth(sprite->Glyph(), 1.0f);
    float size = drawn.size.y * 0.6f;
    // Fits the glyph into 60% of the height and 80% of the width: a 40 x 50 image with a unit
    // width of 1.2 gives min(30, 26.7).
    if (unit > 0.0f) size = std::min(size, drawn.size.x * 0.8f / unit);
    ui::TextLine line;
    line.text = sprite->Glyph();
    line.width = unit * size;
    // Centred on the cap height's middle rather than the full ascent's.
    line.baseline = drawn.Center() - glm::vec2(line.width * 0.5f, (font->Ascent(size) + font->Descent(size)) * 0.5f);
    glm::vec4 glyphColor = GlyphColorOn(sprite->Color());
    glyphColor.a *= color.a;
    EmitLines(layer, clip, matrix, *font, font, size, {line}, glyphColor, {0, 0});
  }
}

void ScreenPass::EmitText(std::size_t layer, const Clip& clip, const ui::Text& text, const glm::mat4& matrix) {
  if (text.GetText().empty() || text.FontSize() <= 0) return;
  const auto& font = text.GetFont();
  std::vector<ui::TextLine> lines = text.Layout();
  if (lines.empty()) return;
  const float size = static_cast<float>(text.FontSize());
  const glm::vec4 color = text.EffectiveColor();
  if (const auto* outline = EnabledComponent<ui::Outline>(text.Object())) {
    glm::vec4 effect = outline->EffectColor();
    effect.a *= color.a;
    for (glm::vec2 dir : kOutlineDirections)
      EmitLines(layer, clip, matrix, *font, font, size, lines, effect, dir * outline->EffectDistance());
  }
  EmitLines(layer, clip, matrix, *font, font, size, lines, color, {0, 0});
  ++_stats.texts;
}

void ScreenPass::EmitLines(std::size_t layer, const Clip& clip, const glm::mat4& matrix, const ui::Font& font,
                           const std::shared_ptr<ui::Font>& fontHandle, float size,
                           const std::vector<ui::TextLine>& lines, glm::vec4 color, glm::vec2 offset) {
  GlyphAtlas& atlas = GlyphsFor(fontHandle);
  // Atlas glyphs are measured at kBaseSize, so offsets and sizes are scaled by this; advances and
  // kerning are already asked for at the final size.
  const float k = size / GlyphAtlas::kBaseSize;
  Quad q;
  q.color = color;
  q.kind = 1.0f;
  q.glyphs = atlas.Texture();
  for (const ui::TextLine& line : lines) {
    std::u32string cps = ui::DecodeUtf8(line.text);
    glm::vec2 pen = line.baseline + offset;
    for (std::size_t i = 0; i < cps.size(); ++i) {
      const GlyphAtlas::Glyph glyph = atlas.Get(cps[i]);
      // Invisible characters add no quad but still move the pen below.
      if (glyph.visible) {
        q.rect = {pen + glyph.offset * k, glyph.size * k};
        q.uvMin = glyph.uvMin;
        q.uvMax = glyph.uvMax;
        Emit(layer, clip, matrix, q);
        ++_stats.glyphs;
      }
      pen.x += font.Advance(cps[i], size);
      if (i + 1 < cps.size()) pen.x += font.Kerning(cps[i], cps[i + 1], size);
    }
  }
}

}  // namespace engine::gl
