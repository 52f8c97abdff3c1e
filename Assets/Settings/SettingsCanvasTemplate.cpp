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
#include "Assets/Screens/ScreenKit.h"
#include "Assets/Settings/GameMixer.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/ObjectTemplate.h"

namespace Assets {
namespace {

using namespace _1CodeBase::Settings;
namespace Palette = Look::Palette;

using namespace Screens;

struct SwitchRow {
  engine::SceneObject* row;
  engine::ui::Button* on;
  engine::ui::Button* off;
};

// A caption on the left, and on the right the "on" and "off" buttons in one place (one shows).
SwitchRow AddSwitchRow(engine::SceneObject& panel, const std::string& name, float y) {
  auto& row = Child(panel, name, Anchor::Centre, {0, y}, {760, 150});
  Label(row, "Caption", Anchor::Left, {200, 0}, {380, 120}, name, Look::FontSize::Body, Palette::TextDark);
  auto& on = Button(row, "ButtonOn", Anchor::Right, {-160, 0}, {260, 110}, "ON", Palette::Button);
  auto& off = Button(row, "ButtonOff", Anchor::Right, {-160, 0}, {260, 110}, "OFF", Palette::ButtonDisabled);
  off.Object().SetActive(false);
  return {&row, &on, &off};
}

std::shared_ptr<engine::Asset> SettingsCanvasTemplate() {
  // Above every screen at rest (the tutorial's hints included), so the panel opens over whatever
  // screen it was opened from; below the merge table's popups, which cover its button while they
  // are open, as they cover everything else.
  auto root = Root("Settings_Canvas", SortingOrder::Settings);
  auto& canvas = root->AddComponent<SettingsCanvas>();
  root->AddComponent<ApplicationSettings>();
  root->AddComponent<_1CodeBase::Notifications::AndroidNotifications>();

  auto& open = Button(*root, "OpenButton", Anchor::TopRight, {-90, -90}, {130, 130}, "", Palette::PanelDark);
  Label(open.Object(), "Gear", Anchor::Centre, {0, 0}, {130, 130}, "⚙", Look::FontSize::Heading);

  auto& panelRoot = Fill(*root, "SettingsPanel");
  // The dimmer also keeps touches off the game behind the panel.
  Image(panelRoot, Palette::Dim, engine::Sprite::Shape::Rectangle, true);

  auto& panel = Child(panelRoot, "Panel", Anchor::Centre, {0, 0}, {880, 1340});
  Image(panel, Palette::Panel, engine::Sprite::Shape::RoundedRectangle, true);
  Label(panel, "Title", Anchor::Top, {0, -100}, {700, 120}, "Settings", Look::FontSize::Heading, Palette::TextDark);

  // The three stored switches and their serialization share one object, outside the panel: it must
  // be active from the start, to apply the stored settings at once and to feel every haptic event.
  auto& switches = Child(*root, "Switches", Anchor::Centre, {0, 0}, {0, 0});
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
  auto& gdpr = Button(panel, "GdprButton", Anchor::Centre, {0, -350}, {420, 110}, "Privacy", Palette::ButtonAlt);
  gdpr.Object().AddComponent<_1CodeBase::UI::GdprButton>();
  gdpr.OnClick().AddPersistentCall(gdpr.Object(), "GdprButton.ShowGdpr");

  auto& close = Button(panel, "CloseButton", Anchor::Bottom, {0, 170}, {420, 130}, "Close", Palette::ButtonAlt);
  auto& version = Label(panel, "VersionText", Anchor::Bottom, {0, 50}, {800, 60}, "", Look::FontSize::Small, Palette::TextDark);
  panelRoot.SetActive(false);

  canvas._settingsPanel = &panelRoot;
  canvas._openButton = &open;
  canvas._closeButton = &close;
  canvas._versionText = &version;
  return Template(std::move(root));
}

}  // namespace

void RegisterSettingsScreen() {
  engine::AssetCatalogue::Instance().RegisterTyped(
      _1CodeBase::Infrastructure::AssetManagement::AssetAddress::SettingsCanvas, typeid(engine::ObjectTemplate),
      SettingsCanvasTemplate, {});
}

}  // namespace Assets
