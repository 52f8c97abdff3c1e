// "Settings_Canvas": a gear button in the top corner opens a panel with the music, sound,
// vibration and notifications switches, a close button and the version line. The root stays
// active for the whole game, so it also carries the reminder scheduler and the frame-rate setting.
#include <memory>
#include <string>

#include "1CodeBase/Infrastructure/AssetManagement/AssetAddress.h"
#include "1CodeBase/Notifications/AndroidNotifications.h"
#include "1CodeBase/Settings/ApplicationSettings.h"
#include "1CodeBase/Settings/MusicSettings.h"
#include "1CodeBase/Settings/NotificationsButton.h"
#include "1CodeBase/Settings/SettingsCanvas.h"
#include "1CodeBase/Settings/SettingsSerialization.h"
#include "1CodeBase/Settings/SoundSettings.h"
#include "1CodeBase/Settings/VibrationSettings.h"
#include "1CodeBase/FeedbackLogic/Vibration.h"
#include "1CodeBase/UI/ScreenWidgets.h"
#include "Assets/Assets.h"
#include "Assets/Look/Palette.h"
#include "Assets/Look/Typography.h"
#include "Assets/Settings/GameMixer.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/Sprite.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/physics/Layers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Assets {
namespace {

using namespace _1CodeBase::Settings;
namespace Palette = Look::Palette;

// Above every screen at rest (the tutorial's hints included), so the panel opens over whatever
// screen it was opened from; below the merge table's popups, which cover its button while they
// are open, as they cover everything else.
constexpr int kSortingOrder = 38;

engine::SceneObject& Element(engine::SceneObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                             glm::vec2 size) {
  auto& o = parent.CreateChild(std::move(name));
  o.SetLayer(engine::Layers::kUi);
  auto& rect = engine::ui::RectTransform::Ensure(o);
  rect.SetAnchors(anchor, anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return o;
}

engine::ui::Text& AddText(engine::SceneObject& o, std::string value, int size, glm::vec4 color) {
  auto& text = o.AddComponent<engine::ui::Text>();
  text.SetText(std::move(value));
  text.SetFontSize(size);
  text.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  text.SetColor(color);
  text.SetRaycastTarget(false);
  return text;
}

engine::ui::Button& AddButton(engine::SceneObject& o, glm::vec4 color, std::string label) {
  auto& image = o.AddComponent<engine::ui::Image>();
  image.SetSprite(std::make_shared<engine::Sprite>(engine::Sprite::Shape::RoundedRectangle, glm::vec4(1.0f)));
  image.SetColor(color);
  auto& button = o.AddComponent<engine::ui::Button>();
  if (!label.empty()) {
    auto& caption = o.CreateChild("Label");
    caption.SetLayer(engine::Layers::kUi);
    engine::ui::RectTransform::Ensure(caption).SetAnchors({0, 0}, {1, 1});
    AddText(caption, std::move(label), Look::FontSize::Button, Palette::TextLight);
  }
  return button;
}

struct SwitchRow {
  engine::SceneObject* row;
  engine::ui::Button* on;
  engine::ui::Button* off;
};

// A caption on the left, and on the right the "on" and "off" buttons in one place (one shows).
SwitchRow AddSwitchRow(engine::SceneObject& panel, const std::string& name, float y) {
  auto& row = Element(panel, name, {0.5f, 0.5f}, {0, y}, {760, 150});
  auto& caption = Element(row, "Caption", {0.0f, 0.5f}, {200, 0}, {380, 120});
  AddText(caption, name, Look::FontSize::Body, Palette::TextDark);
  auto& on = AddButton(Element(row, "ButtonOn", {1.0f, 0.5f}, {-160, 0}, {260, 110}), Palette::Button, "ON");
  auto& off = AddButton(Element(row, "ButtonOff", {1.0f, 0.5f}, {-160, 0}, {260, 110}), Palette::ButtonDisabled, "OFF");
  off.Object().SetActive(false);
  return {&row, &on, &off};
}

std::shared_ptr<engine::Asset> SettingsCanvasTemplate() {
  auto root = std::make_unique<engine::SceneObject>("Settings_Canvas");
  root->SetLayer(engine::Layers::kUi);
  engine::ui::RectTransform::Ensure(*root);
  root->AddComponent<engine::ui::Canvas>().SetSortingOrder(kSortingOrder);
  root->AddComponent<engine::ui::CanvasScaler>();
  auto& canvas = root->AddComponent<SettingsCanvas>();
  root->AddComponent<ApplicationSettings>();
  root->AddComponent<_1CodeBase::Notifications::AndroidNotifications>();

  auto& open = AddButton(Element(*root, "OpenButton", {1.0f, 1.0f}, {-90, -90}, {130, 130}), Palette::PanelDark, "");
  AddText(Element(open.Object(), "Gear", {0.5f, 0.5f}, {0, 0}, {130, 130}), "⚙", Look::FontSize::Heading,
          Palette::TextLight);

  auto& panelRoot = root->CreateChild("SettingsPanel");
  panelRoot.SetLayer(engine::Layers::kUi);
  engine::ui::RectTransform::Ensure(panelRoot).SetAnchors({0, 0}, {1, 1});
  auto& dim = panelRoot.AddComponent<engine::ui::Image>();
  dim.SetColor(Palette::Dim);  // also keeps touches off the game behind the panel

  auto& panel = Element(panelRoot, "Panel", {0.5f, 0.5f}, {0, 0}, {880, 1340});
  auto& card = panel.AddComponent<engine::ui::Image>();
  card.SetSprite(std::make_shared<engine::Sprite>(engine::Sprite::Shape::RoundedRectangle, glm::vec4(1.0f)));
  card.SetColor(Palette::Panel);
  AddText(Element(panel, "Title", {0.5f, 1.0f}, {0, -100}, {700, 120}), "Settings", Look::FontSize::Heading,
          Palette::TextDark);

  // The three stored switches and their serialization share one object, outside the panel: it must
  // be active from the start, to apply the stored settings at once and to feel every haptic event.
  auto& switches = root->CreateChild("Switches");
  switches.SetLayer(engine::Layers::kUi);
  engine::ui::RectTransform::Ensure(switches);
  auto music = AddSwitchRow(panel, "Music", 300);
  auto sound = AddSwitchRow(panel, "Sound", 130);
  auto vibration = AddSwitchRow(panel, "Vibration", -40);
  auto& musicSettings = switches.AddComponent<MusicSettings>();
  musicSettings._buttonOn = music.on;
  musicSettings._buttonOff = music.off;
  musicSettings._audioMixer = GameMixer();
  auto& soundSettings = switches.AddComponent<SoundSettings>();
  soundSettings._buttonOn = sound.on;
  soundSettings._buttonOff = sound.off;
  soundSettings._audioMixer = GameMixer();
  auto& vibrationSettings = switches.AddComponent<VibrationSettings>();
  vibrationSettings._buttonOn = vibration.on;
  vibrationSettings._buttonOff = vibration.off;
  switches.AddComponent<SettingsSerialization>();
  switches.AddComponent<_1CodeBase::FeedbackLogic::Vibration>();

  auto notifications = AddSwitchRow(panel, "Notifications", -210);
  auto& notificationsButton = notifications.row->AddComponent<NotificationsButton>();
  notificationsButton._buttonOn = &notifications.on->Object();
  notificationsButton._buttonOff = &notifications.off->Object();
  for (auto* b : {notifications.on, notifications.off})
    b->OnClick().AddPersistentCall(*notifications.row, "NotificationsButton.SwitchNotifications");

  // The ad SDK's consent flow, or its privacy page.
  auto& gdpr = Element(panel, "GdprButton", {0.5f, 0.5f}, {0, -350}, {420, 110});
  gdpr.AddComponent<_1CodeBase::UI::GdprButton>();
  AddButton(gdpr, Palette::ButtonAlt, "Privacy").OnClick().AddPersistentCall(gdpr, "GdprButton.ShowGdpr");

  auto& close = AddButton(Element(panel, "CloseButton", {0.5f, 0.0f}, {0, 170}, {420, 130}), Palette::ButtonAlt, "Close");
  auto& version = AddText(Element(panel, "VersionText", {0.5f, 0.0f}, {0, 50}, {800, 60}), "", Look::FontSize::Small,
                          Palette::TextDark);
  panelRoot.SetActive(false);

  canvas._settingsPanel = &panelRoot;
  canvas._openButton = &open;
  canvas._closeButton = &close;
  canvas._versionText = &version;
  return std::make_shared<engine::ObjectTemplate>(std::move(root));
}

}  // namespace

void RegisterSettingsScreen() {
  engine::AssetCatalogue::Instance().RegisterTyped(
      _1CodeBase::Infrastructure::AssetManagement::AssetAddress::SettingsCanvas, typeid(engine::ObjectTemplate),
      SettingsCanvasTemplate, {});
}

}  // namespace Assets
