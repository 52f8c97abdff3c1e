/*
 * Flattens the live canvases into one list of images and texts in draw order, then tests that list
 * for layout faults. Collector walks each root canvas, cutting rectangles by the masks above them
 * and opening a new layer where a nested canvas sorts on its own. LayoutFaults reads the list by
 * position: an element with a higher index is drawn above one with a lower index. Canvases must be
 * updated before collecting, since the rectangles and text lines are read as they stand.
 */
#include "harness/ScreenLayout.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace forgerun::testing {
namespace {

using engine::ui::Rect;

// Less than this much shared, in pixels each way, is two edges meeting.
constexpr float kTouch = 1.0f;

// An axis-aligned rectangle in screen pixels, lo being the smaller corner on both axes. A box with
// no width or height, or with its corners crossed, counts as empty.
struct Box {
  glm::vec2 lo{0.0f}, hi{0.0f};
  bool Empty() const { return hi.x - lo.x <= 0.0f || hi.y - lo.y <= 0.0f; }
  // Boxes that do not meet give crossed corners here, which Empty reports and Overlaps turns down,
  // so callers need no separate test.
  Box Clip(const Box& o) const { return {glm::max(lo, o.lo), glm::min(hi, o.hi)}; }
  bool Overlaps(const Box& o) const {
    const Box c = Clip(o);
    return c.hi.x - c.lo.x > kTouch && c.hi.y - c.lo.y > kTouch;
  }
  // Allows kTouch of slack on each side: a box from 0 to 100 contains one that reaches 101, but
  // not one that reaches 102.
  bool Contains(const Box& o) const {
    return o.lo.x >= lo.x - kTouch && o.lo.y >= lo.y - kTouch && o.hi.x <= hi.x + kTouch && o.hi.y <= hi.y + kTouch;
  }
  std::string Show() const { return fmt::format("[{:.0f},{:.0f} {:.0f}x{:.0f}]", lo.x, lo.y, hi.x - lo.x, hi.y - lo.y); }
};

Box FromRect(const Rect& r) { return {r.min, r.Max()}; }

template <typename T>
const T* Enabled(const engine::SceneObject& o) {
  // Looks past disabled components, so a disabled one listed first does not hide an enabled one
  // after it.
  for (auto* c : o.GetComponents<T>())
    if (c->Enabled()) return c;
  return nullptr;
}

std::string PathOf(const engine::SceneObject& o) {
  std::string path = o.Name();
  for (auto* p = o.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
  return path;
}

// Strict: an object is not its own ancestor.
bool IsAncestor(const engine::SceneObject& a, const engine::SceneObject& b) {
  for (auto* p = b.Parent(); p; p = p->Parent())
    if (p == &a) return true;
  return false;
}

enum class Kind { Image, Text };

// One image or text as it appears on screen. An object carrying both gives two elements, the image
// first. Elements that show nothing are kept with drawn unset, and the checks skip them.
struct Element {
  const engine::SceneObject* object;
  Kind kind;
  Box box;       // its rectangle on screen, cut by the masks above it
  Box glyphs;    // a text's drawn lines, cut the same way
  bool drawn;    // shows anything
  bool control;  // an interactable button that takes touches
  bool blocker;  // any other image that takes touches: a backdrop, a card
  const engine::ui::Text* text = nullptr;
  const engine::SceneObject* owner = nullptr;  // a text's nearest button, itself or above it
  bool pointer = false;                         // a hint's hand, meant to lie over what it points at
  bool veil = false;                            // a see-through image
};

// Elements that share one sorting order, in tree order. Visit refers to a layer by index because
// adding a layer can move the vector's storage.
struct Layer {
  bool overlay;
  int order;
  std::vector<Element> elements;
};

// The drawn lines' extent in screen pixels.
Box GlyphBox(const engine::ui::Text& text, const engine::ui::RectTransform& rect) {
  const glm::mat4 m = rect.LocalToWorldMatrix();
  const float size = static_cast<float>(text.FontSize());
  // Starts with crossed corners, so a text without a line of positive width yields an empty box.
  Box box{glm::vec2(1e30f), glm::vec2(-1e30f)};
  for (const auto& line : text.Layout()) {
    if (line.width <= 0.0f) continue;
    // A line is taken to reach from 0.22 of the font size below its baseline to 0.78 above. With
    // size 50 and a baseline at y 100 that is 89 to 139, before the matrix is applied.
    for (glm::vec2 p : {line.baseline + glm::vec2(0.0f, -0.22f * size), line.baseline + glm::vec2(line.width, 0.78f * size)}) {
      const glm::vec4 w = m * glm::vec4(p, 0.0f, 1.0f);
      box.lo = glm::min(box.lo, glm::vec2(w));
      box.hi = glm::max(box.hi, glm::vec2(w));
    }
  }
  return box;
}

class Collector {
 public:
  void Root(const engine::ui::Canvas& canvas) {
    const bool overlay = canvas.GetRenderMode() == engine::ui::RenderMode::ScreenSpaceOverlay;
    if (canvas.GetRenderMode() == engine::ui::RenderMode::WorldSpace) return;
    // The clip starts practically unbounded. The root canvas is passed along so that its own
    // sorting override does not open a second layer for it.
    Visit(canvas.Object(), NewLayer(overlay, canvas.SortingOrder()), {{-1e30f, -1e30f}, {1e30f, 1e30f}}, nullptr, &canvas);
  }

  // Every element in the order drawn.
  std::vector<Element> Drawn() {
    std::vector<Layer*> order;
    for (auto& l : _layers) order.push_back(&l);
    std::stable_sort(order.begin(), order.end(), [](const Layer* a, const Layer* b) {
      // Canvases that are not overlays come before overlays whatever their order numbers. The
      // stable sort leaves layers of equal order as they were met in the walk.
      if (a->overlay != b->overlay) return !a->overlay;
      return a->order < b->order;
    });
    std::vector<Element> all;
    for (auto* l : order) all.insert(all.end(), l->elements.begin(), l->elements.end());
    return all;
  }

 private:
  std::size_t NewLayer(bool overlay, int order) {
    _layers.push_back({overlay, order, {}});
    return _layers.size() - 1;
  }

  void Visit(const engine::SceneObject& o, std::size_t layer, Box clip, const engine::SceneObject* owner,
             const engine::ui::Canvas* root) {
    // Adds an object before its children, which puts children above their parent within a layer.
    // Clip, layer and owner are passed by value, so a change made here reaches this subtree and
    // not its siblings.
    if (!o.ActiveInHierarchy()) return;
    if (const auto* canvas = Enabled<engine::ui::Canvas>(o); canvas && canvas != root && canvas->OverrideSorting())
      layer = NewLayer(_layers[layer].overlay, canvas->SortingOrder());
    const auto* rect = engine::ui::RectTransform::Of(o);
    if (!rect) return;
    const Box box = FromRect(rect->ScreenRect());
    if (Enabled<engine::ui::RectMask2D>(o)) clip = clip.Clip(box);
    if (clip.Empty()) return;
    const float alpha = engine::ui::CanvasGroup::EffectiveAlpha(o);
    const auto* button = Enabled<engine::ui::Button>(o);
    const auto* image = Enabled<engine::ui::Image>(o);
    // A button without an enabled image that takes raycasts is no control, nor is one faded out
    // entirely by its canvas groups.
    const bool isControl = button && button->Interactable() && image && image->RaycastTarget() && alpha > 0.0f;
    if (button) owner = &o;
    if (image) {
      Element e{&o, Kind::Image, box.Clip(clip), {}, false, isControl, !isControl && image->RaycastTarget(), nullptr, nullptr};
      e.pointer = o.Name() == "HandIcon";
      e.veil = image->Color().a * alpha < 0.99f;
      e.drawn = !e.box.Empty() && image->Color().a * alpha > 0.02f;
      _layers[layer].elements.push_back(e);
    }
    if (const auto* text = Enabled<engine::ui::Text>(o);
        text && text->GetText().find_first_not_of(" \t\n") != std::string::npos) {
      Element e{&o, Kind::Text, box.Clip(clip), GlyphBox(*text, *rect).Clip(clip), false, false, false, text, owner};
      // A text cut away to nothing still counts: it overflows its box.
      e.drawn = !e.box.Empty() && text->Color().a * alpha > 0.02f;
      _layers[layer].elements.push_back(e);
    }
    for (const auto& child : o.Children()) Visit(*child, layer, clip, owner, root);
  }

  std::vector<Layer> _layers;
};

}  // namespace

std::vector<std::string> LayoutFaults(engine::Engine& engine, glm::vec2 window) {
  // Brings pending layout up to date first; otherwise the rectangles collected below could belong
  // to an earlier state of the screens.
  engine::ui::Canvas::ForceUpdateCanvases();
  Collector collector;
  std::vector<const engine::ui::Canvas*> roots;
  engine.ForEachActiveObject([&](engine::SceneObject& o) {
    for (auto* canvas : o.GetComponents<engine::ui::Canvas>())
      if (canvas->Enabled() && canvas->IsRootCanvas()) {
        roots.push_back(canvas);
        break;
      }
  });
  for (const auto* root : roots) collector.Root(*root);
  const std::vector<Element> drawn = collector.Drawn();
  const Box screen{{0.0f, 0.0f}, window};

  // Out of sight: wholly under a backdrop or card drawn later that is no part of it, or under a
  // see-through veil laid over it on purpose (a claimed day's mark).
  auto hidden = [&](std::size_t i) {
    // A text is judged by its drawn lines where it has some, since its rectangle may be much
    // larger than the words.
    const Box& box = drawn[i].kind == Kind::Text && !drawn[i].glyphs.Empty() ? drawn[i].glyphs : drawn[i].box;
    for (std::size_t j = i + 1; j < drawn.size(); ++j) {
      const Element& above = drawn[j];
      // A control lying on top does not count as hiding: a button over a text has to be reported
      // below, not excused here.
      if (!above.drawn || above.kind != Kind::Image || above.control || IsAncestor(*above.object, *drawn[i].object))
        continue;
      if ((above.blocker || above.veil) && above.box.Contains(box)) return true;
    }
    return false;
  };

  std::vector<std::string> faults;
  std::vector<std::size_t> controls;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const Element& e = drawn[i];
    if (!e.drawn || hidden(i)) continue;
    const std::string name = PathOf(*e.object);
    if (e.control) {
      controls.push_back(i);
      if (!screen.Contains(e.box)) faults.push_back(fmt::format("control {} {} leaves the window", name, e.box.Show()));
      continue;
    }
    if (e.kind != Kind::Text) continue;
    if (!e.glyphs.Empty() && !screen.Contains(e.glyphs)) faults.push_back(fmt::format("text {} \"{}\" {} leaves the window", name, e.text->GetText(), e.glyphs.Show()));
    // Its lines as given, each within the box's width, all within its height.
    const glm::vec2 size = engine::ui::RectTransform::Of(*e.object)->Size();
    // A width of 0 asks for the lines without wrapping. If wrapping at the box's width gives more
    // lines, at least one was too wide: 2 lines that become 3 are a fault.
    const auto lines = e.text->Lines(0.0f);
    // A text set to overflow on an axis means to draw past its box there.
    const bool wide = e.text->HorizontalOverflow() != engine::ui::HorizontalWrapMode::Overflow &&
                      e.text->Lines(size.x).size() != lines.size();
    const bool tall = e.text->VerticalOverflow() != engine::ui::VerticalWrapMode::Overflow &&
                      e.text->HeightOfLines(static_cast<int>(lines.size())) > size.y + 0.5f;
    if (wide || tall)
      faults.push_back(fmt::format("text {} \"{}\" overflows its box", name, e.text->GetText()));
    // A caption keeps clear of its button's edges.
    if (e.owner && !e.glyphs.Empty()) {
      const Box button = FromRect(engine::ui::RectTransform::Of(*e.owner)->ScreenRect());
      const float margin = std::max(2.0f, 0.25f * (e.glyphs.hi.y - e.glyphs.lo.y));
      const Box inner{button.lo + margin, button.hi - margin};
      if (!inner.Contains(e.glyphs))
        faults.push_back(fmt::format("text {} \"{}\" {} touches the edge of its button {}", name, e.text->GetText(), e.glyphs.Show(), button.Show()));
    }
    for (std::size_t j = i + 1; j < drawn.size(); ++j) {
      const Element& above = drawn[j];
      if (!above.drawn || above.pointer || above.object == e.object) continue;
      const Box& cover = above.kind == Kind::Text ? above.glyphs : above.box;
      if (!e.glyphs.Empty() && !cover.Empty() && cover.Overlaps(e.glyphs))
        faults.push_back(fmt::format("text {} \"{}\" {} is covered by {} {}", name, e.text->GetText(), e.glyphs.Show(),
                                     PathOf(*above.object), cover.Show()));
    }
  }
  for (std::size_t a = 0; a < controls.size(); ++a)
    for (std::size_t b = a + 1; b < controls.size(); ++b) {
      const Element& x = drawn[controls[a]];
      const Element& y = drawn[controls[b]];
      // A button nested in another is meant to share its area, so such pairs are not compared.
      if (IsAncestor(*x.object, *y.object) || IsAncestor(*y.object, *x.object)) continue;
      if (x.box.Overlaps(y.box))
        faults.push_back(fmt::format("controls {} {} and {} {} overlap", PathOf(*x.object), x.box.Show(), PathOf(*y.object), y.box.Show()));
    }
  return faults;
}

}  // namespace forgerun::testing
