/*
 * Builds a top-most overlay object in the persistent scene and connects it to the desktop versions
 * of two device services. Haptic pulses arrive through a hook and start a white flash, which the
 * overlay's frame update fades out. The same update watches the keyboard and switches the
 * simulated network. If a service is not the desktop kind, its dynamic_cast gives null and that
 * half does nothing.
 */
#include "app/DesktopStandIns.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/input/Devices.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace forgerun_app {
namespace {

constexpr float kFlashAlpha = 0.35f;

class DesktopStandInsOverlay : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> flash;

  void Flash(float seconds) {
    // The lower limit keeps a pulse of zero length visible for a moment. A new pulse restarts the
    // fade instead of adding to it.
    _flashLeft = _flashLength = std::max(seconds, 0.01f);
  }

 protected:
  void OnFrame() override {
    namespace input = engine::input;
    bool chord = (input::Devices::IsKeyDown("leftCtrl") || input::Devices::IsKeyDown("rightCtrl")) &&
                 input::Devices::IsKeyDown("n");
    // Acts on the press alone; without _chordDown, holding the keys would toggle the network on
    // each frame.
    if (chord && !_chordDown)
      if (auto* network = dynamic_cast<engine::platform::DesktopNetworkReachability*>(&engine::platform::Network()))
        network->ToggleOffline();
    _chordDown = chord;

    if (auto* image = flash.Get()) {
      // Unscaled time lets the flash fade even while game time is stopped.
      _flashLeft = std::max(0.0f, _flashLeft - engine::Time::UnscaledDeltaTime());
      // Fades in a straight line from kFlashAlpha: halfway through a pulse it is 0.35 * 0.5 =
      // 0.175. The length is 0 until the first pulse, hence the test before dividing.
      float alpha = _flashLength > 0.0f ? kFlashAlpha * _flashLeft / _flashLength : 0.0f;
      image->SetColor({1.0f, 1.0f, 1.0f, alpha});
    }
  }

 private:
  bool _chordDown = false;
  float _flashLeft = 0.0f;
  float _flashLength = 0.0f;
};

}  // namespace

void InstallDesktopStandIns(engine::Engine& engine) {
  auto root = std::make_unique<engine::SceneObject>("DesktopStandIns");
  engine::ui::RectTransform::Ensure(*root);
  // Above everything, the loading screen included.
  root->AddComponent<engine::ui::Canvas>().SetSortingOrder(30000);
  root->AddComponent<engine::ui::CanvasScaler>();
  root->AddComponent<DesktopStandInsOverlay>();
  auto& flash = root->CreateChild("HapticsFlash");
  engine::ui::RectTransform::Ensure(flash).SetAnchors({0, 0}, {1, 1});
  auto& image = flash.AddComponent<engine::ui::Image>();
  image.SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  image.SetRaycastTarget(false);
  engine::ObjectTemplate prototype(std::move(root));
  engine::InstantiateOptions options;
  options.scene = &engine.PersistentScene();
  auto& overlay = engine.Instantiate(prototype, options);
  auto* component = overlay.GetComponent<DesktopStandInsOverlay>();
  // Looked up in the instance, because root has been moved into the prototype and the visible
  // image is the instance's own.
  component->flash = overlay.FindChild("HapticsFlash")->GetComponent<engine::ui::Image>();
  // The hook can outlive the overlay, so it holds a Ref and checks it at each pulse.
  engine::Ref<DesktopStandInsOverlay> target = component;
  if (auto* haptics = dynamic_cast<engine::platform::DesktopHaptics*>(&engine::platform::Haptics()))
    haptics->SetFlashHook([target](engine::platform::HapticPreset, float seconds) {
      if (auto* o = target.Get()) o->Flash(seconds);
    });
}

}  // namespace forgerun_app
