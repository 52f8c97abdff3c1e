#pragma once
// The screens: every enabled root canvas and its tree, in the canvases' order on screen (overlays
// above the others, then the higher sorting order, then later in the hierarchy; a nested canvas
// that overrides sorting is a layer of its own). Images come from the sprite atlas (simple, or
// filled horizontally, vertically or radially), texts from the glyph atlas, outlines as copies
// offset by their distance, rectangle masks as scissor boxes, canvas-group alpha through each
// graphic's effective colour. World-space canvases are drawn through the 3D view and hidden by
// what stands in front of them; camera canvases lie over the 3D scene at their place on screen.
#include "engine/gl/GlApi.h"
#include "engine/gl/GlyphAtlas.h"
#include "engine/gl/ShaderProgram.h"
#include "engine/gl/SpriteAtlas.h"
#include "engine/gl/View.h"
#include "engine/ui/Rect.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
class ParticleSystem;
}

namespace engine::ui {
class Canvas;
class Font;
class Graphic;
class Image;
class Text;
struct TextLine;
}  // namespace engine::ui

namespace engine::gl {

struct ScreenPassStats {
  int layers = 0;
  int images = 0;
  int texts = 0;
  int glyphs = 0;
  int batches = 0;
};

class ScreenPass {
 public:
  ScreenPass();
  ~ScreenPass();
  ScreenPass(const ScreenPass&) = delete;
  ScreenPass& operator=(const ScreenPass&) = delete;

  void Draw(const View& view, int width, int height);
  const ScreenPassStats& Stats() const { return _stats; }

 private:
  struct Vertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
    glm::vec2 local;
    glm::vec4 fill;
    float kind;
  };
  // A scissor box in framebuffer pixels (x0, y0, x1, y1), or none.
  struct Clip {
    bool on = false;
    glm::vec4 box{0.0f};
    bool operator==(const Clip&) const = default;
  };
  struct Run {
    Clip clip;
    GLuint glyphs = 0;  // the glyph page its texts sample
    std::size_t first = 0;
    std::size_t count = 0;
  };
  struct Layer {
    bool overlay = false;
    bool world = false;
    int order = 0;
    int index = 0;
    glm::mat4 viewProjection{1.0f};
    std::vector<Vertex> vertices;
    std::vector<Run> runs;
  };
  struct Quad {
    ui::Rect rect;
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{1.0f};
    glm::vec4 color{1.0f};
    glm::vec4 fill{-1.0f, 0.0f, 1.0f, 0.0f};
    float kind = 0.0f;
    GLuint glyphs = 0;  // 0: any page
  };

  void Collect(const SceneObject& object, std::size_t layer, Clip clip, const ui::Canvas& root);
  std::size_t NewLayer(const ui::Canvas& root, int order);
  void EmitImage(std::size_t layer, const Clip& clip, const ui::Image& image, const glm::mat4& matrix);
  void EmitParticles(std::size_t layer, const Clip& clip, const ParticleSystem& particles);
  void EmitText(std::size_t layer, const Clip& clip, const ui::Text& text, const glm::mat4& matrix);
  void EmitLines(std::size_t layer, const Clip& clip, const glm::mat4& matrix, const ui::Font& font,
                 const std::shared_ptr<ui::Font>& fontHandle, float size, const std::vector<ui::TextLine>& lines,
                 glm::vec4 color, glm::vec2 offset);
  void Emit(std::size_t layer, const Clip& clip, const glm::mat4& matrix, const Quad& quad);
  Clip MaskClip(const SceneObject& object, std::size_t layer, const Clip& outer) const;
  GlyphAtlas& GlyphsFor(const std::shared_ptr<ui::Font>& font);
  void Submit(const Layer& layer);

  ShaderProgram _program;
  GLint _viewProjection = -1;
  GLuint _vao = 0;
  GLuint _vbo = 0;
  SpriteAtlas _sprites;
  std::map<std::weak_ptr<ui::Font>, std::unique_ptr<GlyphAtlas>, std::owner_less<std::weak_ptr<ui::Font>>> _glyphs;
  std::vector<Layer> _layers;
  std::size_t _layerCount = 0;
  View _view;
  glm::mat4 _screenProjection{1.0f};
  glm::vec2 _framebuffer{0.0f};
  ScreenPassStats _stats;
};

}  // namespace engine::gl
