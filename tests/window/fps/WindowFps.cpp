// The frame rate of the window at a game-like load, frame pacing off: 500 meshes and 200 screen
// elements (panels, icons with a glyph, filled bars, texts).
//   window_fps [--frames N] [--window WxH] [--screenshot FILE] [--scene look|primitives]
// "look" (the default) builds the meshes from the game's look: a track, a crowd of swords,
// gates, cages and enemies. "primitives" is a grid of the engine's default-detail shapes, a fifth
// of them outlined: the heavier case.
#include "Assets/Look/Models.h"
#include "Assets/Look/Palette.h"
#include "Assets/Look/Typography.h"
#include "engine/assets/Sprite.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/window/Window.h"
#include "engine/window/WindowDriver.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace Look = Assets::Look;
using Look::Palette::Tiers;

// Keeps every mesh moving, as a running crowd does.
class Spin : public engine::Component {
 public:
  explicit Spin(float degreesPerSecond) : _speed(degreesPerSecond) {}

 protected:
  // The step is per frame, not per elapsed second: the speed is divided by 60, so 90 degrees per
  // second is 1.5 degrees a frame and a full turn takes 240 frames. An uncapped run therefore
  // turns faster on the clock, but each frame has the same work.
  void OnFrame() override {
    auto& t = GetTransform();
    t.SetLocalEulerAngles(t.LocalEulerAngles() + glm::vec3(0.0f, _speed / 60.0f, 0.0f));
  }

 private:
  float _speed;
};

// Counts the object itself and all its descendants, as a model may carry renderers at any depth.
// It is how the scene builder knows its load without fixed numbers per model.
int CountMeshes(const engine::SceneObject& o) {
  int n = o.GetComponent<engine::MeshRenderer>() ? 1 : 0;
  for (auto& child : o.Children()) n += CountMeshes(*child);
  return n;
}

engine::SceneObject& Place(std::unique_ptr<engine::SceneObject> model, glm::vec3 position, float spin, int& meshes) {
  // The count has to come first, since the model is moved into the template on the next line and
  // the pointer is null from then on.
  meshes += CountMeshes(*model);
  // The template is only a local step: it dies on return, while the instance made from it stays in
  // the scene and is what the caller gets back.
  engine::ObjectTemplate prototype(std::move(model));
  auto& o = engine::Instantiate(prototype);
  o.GetTransform().SetPosition(position);
  // A spin of zero adds no component, so the track, gates and cages stand still and cost no
  // per-frame update.
  if (spin != 0.0f) o.AddComponent<Spin>(spin);
  return o;
}

void AddCamera(glm::vec3 position, glm::vec3 target) {
  auto& camera = engine::SceneObject::Create("Main Camera");
  camera.SetTag(engine::Camera::kMainCameraTag);
  camera.GetTransform().SetPosition(position);
  camera.GetTransform().LookAt(target);
  camera.AddComponent<engine::Camera>();
}

// Places the fixed pieces first and then tops the scene up with enemies, so the total follows the
// meshes the models really contain. The running count is passed by reference to Place and
// returned.
int BuildLookScene() {
  Look::ApplyRenderSettings();
  engine::Instantiate(engine::ObjectTemplate(Look::BuildSun()));
  AddCamera({0.0f, 7.0f, -9.0f}, {0.0f, 0.0f, 6.0f});
  int meshes = 0;
  auto track = std::make_unique<engine::SceneObject>("Track");
  Look::AddPart(*track, "Road", Look::Meshes::Box(), Look::Plain(Look::Palette::Track), {0, -0.1f, 20}, {6, 0.2f, 60});
  Place(std::move(track), {0, 0, 0}, 0.0f, meshes);
  // The crowd: 50 swords, five abreast.
  for (int i = 0; i < 50; ++i) {
    Look::SwordLook look;
    look.blade = Tiers[static_cast<std::size_t>(i % 10)];
    // Integer division and remainder lay out the rows: sword 7 is in column 2 and row 1, at x = 0
    // and z = -3.4. Columns run from -1.6 to 1.6 and the ten rows from -4 to 1.4.
    auto& sword = Place(Look::BuildSword(look), {(i % 5 - 2) * 0.8f, 0.3f, (i / 5) * 0.6f - 4.0f}, 90.0f, meshes);
    sword.GetTransform().SetLocalScale(glm::vec3(0.9f));
  }
  // Good and bad gates alternate between x = -1.5 and x = 1.5, from z = 4 to z = 28 in steps of 6.
  for (int i = 0; i < 5; ++i) {
    Look::GateLook look;
    look.panel = i % 2 ? Look::Palette::GateBad : Look::Palette::GateGood;
    look.width = 2.6f;
    Place(Look::BuildGateFrame(look), {i % 2 ? 1.5f : -1.5f, 0, 4.0f + 6.0f * i}, 0.0f, meshes);
  }
  // The cages stand halfway between gates, from z = 7 in the same steps, each on the other side
  // from the gate before it.
  for (int i = 0; i < 5; ++i) Place(Look::BuildCage(), {i % 2 ? -1.8f : 1.8f, 0, 7.0f + 6.0f * i}, 0.0f, meshes);
  // Enemies, each a body and a head.
  for (int i = 0; meshes < 500; ++i) {
    auto enemy = std::make_unique<engine::SceneObject>("Enemy");
    Look::AddPart(*enemy, "Body", Look::Meshes::Capsule(), Look::Toon(Look::Palette::Enemy), {0, 0.45f, 0}, glm::vec3(0.35f));
    // The head is left out when only one mesh is still wanted: at 498 both parts are added, at 499
    // only the body, so the enemies do not overshoot 500.
    if (meshes + 2 <= 500)
      Look::AddPart(*enemy, "Head", Look::Meshes::Sphere(), Look::Toon(Look::Palette::Enemy), {0, 0.95f, 0}, glm::vec3(0.36f));
    // Eight enemies stand in a row, centred on x = 0 by the 3.5. Enemy 10 is in column 2 of the
    // second row, at x = -0.975 and z = 11.1.
    Place(std::move(enemy), {(i % 8 - 3.5f) * 0.65f, 0, 10.0f + (i / 8) * 1.1f}, 45.0f, meshes);
  }
  return meshes;
}

// The grid is 20 wide and 25 deep, with the five shapes repeating along each row. Its 500 objects
// have one renderer each, so the total is returned as a constant.
int BuildPrimitiveScene() {
  AddCamera({0.0f, 16.0f, -14.0f}, {0.0f, 0.0f, 5.0f});
  engine::SceneObject::Create("Light").AddComponent<engine::Light>().GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
  const std::vector<std::shared_ptr<engine::Mesh>> shapes = {engine::Mesh::Box(), engine::Mesh::Sphere(), engine::Mesh::Cylinder(),
                                                             engine::Mesh::Capsule(0.4f, 1.2f), engine::Mesh::Prism()};
  for (int i = 0; i < 500; ++i) {
    // Rows widen with the distance, so that all of them stay in the portrait view.
    int x = i % 20, z = i / 20;
    // As 20 is a multiple of 5, the test picks 4 of the 20 objects in each row, 100 in all, and
    // moves one column along from row to row. Since the shape also follows i % 5, the picked ones
    // in a row share one shape, and all five shapes take their turn.
    auto material = (i % 5 == z % 5) ? Look::Toon(Tiers[static_cast<std::size_t>(i % 10)]) : Look::Plain(Tiers[static_cast<std::size_t>(i % 10)]);
    auto& o = engine::SceneObject::Create("Mesh");
    // The spacing grows from 0.32 in the first row to 0.992 in the last, so half a row widens from
    // about 3 units to 9.4. The scale grows alongside it, from 0.3 to 0.588, so far objects do not
    // shrink away.
    float spread = 0.32f + 0.028f * static_cast<float>(z);
    o.GetTransform().SetPosition({(static_cast<float>(x) - 9.5f) * spread, 0.0f, static_cast<float>(z) * 0.75f - 4.0f});
    o.GetTransform().SetLocalScale(glm::vec3(0.3f + 0.012f * static_cast<float>(z)));
    o.AddComponent<engine::MeshRenderer>(shapes[static_cast<std::size_t>(i % 5)], material);
    // Speeds range from 30 to 90 degrees per second in seven steps, so neighbours turn at
    // different rates.
    o.AddComponent<Spin>(30.0f + static_cast<float>(i % 7) * 10.0f);
  }
  return 500;
}

// 50 cards of four elements each: a panel, an icon with a glyph, a filled bar and a label, in a
// band at the top and a band at the bottom of the screen.
int BuildScreen() {
  auto& canvasObject = engine::SceneObject::Create("Canvas");
  engine::ui::RectTransform::Ensure(canvasObject);
  canvasObject.AddComponent<engine::ui::Canvas>();
  canvasObject.AddComponent<engine::ui::CanvasScaler>();
  // One panel sprite and one coin sprite are shared by all 50 cards; only the elements using them
  // are separate.
  auto panel = std::make_shared<engine::Sprite>(engine::Sprite::Shape::RoundedRectangle, glm::vec4(1.0f));
  auto coin = std::make_shared<engine::Sprite>(engine::Sprite::Shape::Circle, Look::Palette::Coin, 64, 64, "$");
  auto place = [&](engine::SceneObject& o, glm::vec2 position, glm::vec2 size) {
    auto& rect = engine::ui::RectTransform::Ensure(o);
    // Positions are measured from the canvas's top left corner, so going down the screen means a
    // more negative y.
    rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
  };
  int widgets = 0;
  for (int i = 0; i < 50; ++i) {
    int row = i / 10, column = i % 10;
    // The layout takes the screen as 1920 units high. Rows 0 to 2 are at -70, -195 and -320 from
    // the top; rows 3 and 4 build up from the bottom, at -1850 and -1725. The middle stays free
    // for the meshes.
    float y = row < 3 ? -70.0f - 125.0f * static_cast<float>(row) : -1920.0f + 70.0f + 125.0f * static_cast<float>(row - 3);
    // Ten columns run from x = 60 to x = 1014. With panels of 100 by 115, a step of 106 leaves 6
    // units between columns and one of 125 leaves 10 between rows.
    glm::vec2 cell{60.0f + 106.0f * static_cast<float>(column), y};
    auto& back = canvasObject.CreateChild("Panel");
    place(back, cell, {100, 115});
    auto& image = back.AddComponent<engine::ui::Image>();
    image.SetSprite(panel);
    image.SetColor(Look::Palette::Panel);
    // The icon, bar and label are children of the canvas, not of the panel, so each is placed by
    // the cell's position plus its own offset. They all stay within the panel, which reaches 57.5
    // above and below the cell.
    auto& icon = canvasObject.CreateChild("Icon");
    place(icon, cell + glm::vec2(0, 22), {56, 56});
    icon.AddComponent<engine::ui::Image>().SetSprite(coin);
    auto& bar = canvasObject.CreateChild("Bar");
    place(bar, cell + glm::vec2(0, -44), {84, 14});
    auto& fill = bar.AddComponent<engine::ui::Image>();
    fill.SetColor(Look::Palette::BarFill);
    fill.SetType(engine::ui::Image::Type::Filled);
    fill.SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
    // The fill runs from 0.05 to 0.95, so no bar is quite empty or quite full.
    fill.SetFillAmount(static_cast<float>(i % 10) / 10.0f + 0.05f);
    auto& label = canvasObject.CreateChild("Label");
    place(label, cell + glm::vec2(0, -22), {100, 34});
    auto& text = label.AddComponent<engine::ui::Text>();
    // The 50 numbers all differ, because 37 shares no factor with 1000: card 27 shows 999 and card
    // 28 shows 36. The texts therefore vary in their digits and length.
    text.SetText(std::to_string(i * 37 % 1000));
    text.SetFontSize(Look::FontSize::Small);
    text.SetColor(Look::Palette::TextDark);
    text.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    widgets += 4;
  }
  return widgets;
}

}  // namespace

int main(int argc, char** argv) {
  long long frames = 600;
  engine::WindowOptions options;
  const char* screenshot = nullptr;
  bool primitives = false;
  // An unknown option, or one without its value, prints the usage and exits with 2. For --scene,
  // any word other than primitives selects the look scene.
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::atoll(argv[++i]);
    else if (!std::strcmp(argv[i], "--window") && i + 1 < argc) std::sscanf(argv[++i], "%dx%d", &options.width, &options.height);
    else if (!std::strcmp(argv[i], "--screenshot") && i + 1 < argc) screenshot = argv[++i];
    else if (!std::strcmp(argv[i], "--scene") && i + 1 < argc) primitives = !std::strcmp(argv[++i], "primitives");
    else {
      std::fprintf(stderr, "usage: window_fps [--frames N] [--window WxH] [--screenshot FILE] [--scene look|primitives]\n");
      return 2;
    }
  }
  std::string whyNot;
  auto window = engine::Window::Open(options, &whyNot);
  if (!window) {
    std::fprintf(stderr, "window_fps: no window: %s\n", whyNot.c_str());
    return 1;
  }
  int meshes = 0, widgets = 0;
  {
    engine::Engine engine;
    engine::WindowDriver driver(engine, *window);
    // The scene is built only once the engine and driver exist, and before Run, so building it is
    // not part of the measured time.
    meshes = primitives ? BuildPrimitiveScene() : BuildLookScene();
    widgets = BuildScreen();
    engine::WindowRunOptions run;
    run.frames = frames;
    run.uncapped = true;
    if (screenshot) run.screenshotPath = screenshot;
    auto result = driver.Run(run);
    // The renderer belongs to the driver, so its counts are read and printed inside this block,
    // after the run has filled them.
    const auto& scene = driver.Renderer().SceneStats();
    const auto& screen = driver.Renderer().ScreenStats();
    std::printf("%s scene, %d meshes, %d screen elements: %lld frames at %dx%d in %.2f s: %.1f frames per second\n",
                primitives ? "primitives" : "look", meshes, widgets, result.frames, window->DrawableSize().x,
                window->DrawableSize().y, result.seconds, result.FramesPerSecond());
    std::printf("per frame: %d mesh draws, %d outlines, %d out of view, %llu triangles in %d draw calls; "
                "%d images, %d texts, %d glyphs in %d batches\n",
                scene.meshDraws, scene.outlineDraws, scene.culled, static_cast<unsigned long long>(scene.triangles),
                scene.drawCalls, screen.images, screen.texts, screen.glyphs, screen.batches);
    window->Close();
  }
  return 0;
}
