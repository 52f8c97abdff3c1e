/*
 * Builds the settings panel, its debug window and the rate popup as object trees in code, and
 * registers the translation tables and language flags as resources. Small helpers make the
 * repeated pieces (windows, buttons, labels, input fields), and the builders store pointers to the
 * results in SettingManager, SettingsDebugWindow and ZPRatePopup, so a control left unassigned
 * here is missing there. Labels built as translated carry the English text that also serves as the
 * key in RegisterTranslations; change the two together.
 */
#include "publisher-sdk/Editor/SdkScreens.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "publisher-sdk/I18n/I18nElement.h"
#include "publisher-sdk/I18n/LangSelector.h"
#include "publisher-sdk/RatePopup/ZPRatePopup.h"
#include "publisher-sdk/Settings/SettingManager.h"
#include "publisher-sdk/Settings/SettingsDebugWindow.h"

#include <nlohmann/json.hpp>

namespace Stellkit {
namespace {

using engine::SceneObject;
using engine::Sprite;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;

const glm::vec4 kPanel{0.96f, 0.96f, 0.98f, 1.0f};
const glm::vec4 kButton{0.25f, 0.45f, 0.85f, 1.0f};
const glm::vec4 kInk{0.1f, 0.1f, 0.12f, 1.0f};

std::shared_ptr<Sprite> Rounded(glm::vec4 color) { return std::make_shared<Sprite>(Sprite::Shape::RoundedRectangle, color); }

// Both anchors are the same point, so the rect does not grow with its parent and the size delta is
// its full size. For example, anchor {0.5, 0} with position {-200, 100} lands left of the parent's
// bottom middle and a little above its edge.
RectTransform& Place(SceneObject& o, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  auto& rect = RectTransform::Ensure(o);
  rect.SetAnchors(anchor, anchor);
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return rect;
}

// Anchors in opposite corners with a zero size delta make the rect fill its parent. Callers that
// want a margin move the edges in afterwards with SetOffsetMin and SetOffsetMax.
RectTransform& Stretch(SceneObject& o) {
  auto& rect = RectTransform::Ensure(o);
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
  return rect;
}

// The label covers its whole parent and is centred; the Text is returned so that callers can
// realign it or inset its rect.
engine::ui::Text& Label(SceneObject& parent, const std::string& name, const std::string& text, int size,
                        glm::vec4 color = kInk, bool translated = false) {
  auto& o = parent.CreateChild(name);
  Stretch(o);
  auto& t = o.AddComponent<engine::ui::Text>();
  t.SetText(text);
  t.SetFontSize(size);
  t.SetColor(color);
  t.SetAlignment(TextAnchor::MiddleCenter);
  // The label lies over the button or field it belongs to, so it must not take the pointer input
  // meant for that control.
  t.SetRaycastTarget(false);
  if (translated) o.AddComponent<I18nElement>();
  return t;
}

// Captions are translated unless the caller passes false, as it does for "X", "OK", "Cancel" and
// the debug buttons, which have no entry in the translation tables. An empty text creates no label
// child at all.
engine::ui::Button& MakeButton(SceneObject& parent, const std::string& name, const std::string& text, glm::vec2 anchor,
                               glm::vec2 position, glm::vec2 size, bool translated = true) {
  auto& o = parent.CreateChild(name);
  Place(o, anchor, position, size);
  o.AddComponent<engine::ui::Image>().SetSprite(Rounded(kButton));
  auto& button = o.AddComponent<engine::ui::Button>();
  if (!text.empty()) Label(o, "Text", text, 44, glm::vec4(1.0f), translated);
  return button;
}

SceneObject& Window(SceneObject& parent, const std::string& name, glm::vec2 size) {
  auto& o = parent.CreateChild(name);
  Place(o, {0.5f, 0.5f}, {0, 0}, size);
  o.AddComponent<engine::ui::Image>().SetSprite(Rounded(kPanel));
  return o;
}

// The field shows its value through a child label, so the label has to be handed over with
// SetTextComponent. It starts empty and is left-aligned, unlike the centred default.
engine::ui::InputField& MakeInput(SceneObject& parent, const std::string& name, glm::vec2 position) {
  auto& o = parent.CreateChild(name);
  Place(o, {0.5f, 0.5f}, position, {700, 110});
  o.AddComponent<engine::ui::Image>().SetColor(glm::vec4(1.0f));
  auto& field = o.AddComponent<engine::ui::InputField>();
  auto& text = Label(o, "Text", "", 48);
  text.SetAlignment(TextAnchor::MiddleLeft);
  field.SetTextComponent(&text);
  return field;
}

// Builds a detached button whose ownership moves into the template. It has the same 760 by 110
// size as the two fixed buttons in the cheats list, and has to set it itself because that list's
// layout does not control child sizes.
std::shared_ptr<engine::ObjectTemplate> DebugButtonTemplate() {
  auto root = std::make_unique<SceneObject>("DebugButton");
  RectTransform::Ensure(*root).SetSizeDelta({760, 110});
  root->AddComponent<engine::ui::Image>().SetSprite(Rounded(kButton));
  root->AddComponent<engine::ui::Button>();
  Label(*root, "Text", "", 44, glm::vec4(1.0f));
  return std::make_shared<engine::ObjectTemplate>(std::move(root));
}

// Turns the component's own object into a full-size dark backdrop and puts four windows on it:
// password, cheats, A/B choice and custom input. None of the four is switched off here; the object
// as a whole is made inactive by BuildSettingsPanel.
void BuildDebugWindow(SceneObject& canvas, SettingsDebugWindow& w) {
  SceneObject& o = w.Object();
  Stretch(o);
  o.AddComponent<engine::ui::Image>().SetColor({0, 0, 0, 0.7f});

  auto& pwd = Window(o, "PwdPopup", {860, 560});
  w.pwdPopup = &pwd;
  // Raising the lower edge by 380 in a window 560 high confines the title to the top 180 units.
  // The other window titles in this file are placed the same way, for example 1100 - 900 = 200 in
  // the settings panel.
  Label(pwd, "Title", "Access", 52).Object().GetTransformAs<RectTransform>()->SetOffsetMin({0, 380});
  w.pwdInput = &MakeInput(pwd, "PwdInput", {0, 40});
  // Centres 400 apart and widths of 340 leave a gap of 60 between Cancel and OK; widening either
  // button eats into it.
  w.bPwdCancel = &MakeButton(pwd, "BPwdCancel", "Cancel", {0.5f, 0}, {-200, 100}, {340, 110}, false);
  w.bPwdOk = &MakeButton(pwd, "BPwdOk", "OK", {0.5f, 0}, {200, 100}, {340, 110}, false);

  auto& cheats = Window(o, "CheatsWindow", {900, 1400});
  w.cheatsWindow = &cheats;
  w.bClose = &MakeButton(cheats, "BClose", "X", {1, 1}, {-70, -70}, {100, 100}, false);
  auto& list = cheats.CreateChild("CheatsContent");
  auto& listRect = Stretch(list);
  // Margins of 70 on both sides leave 900 - 140 = 760, exactly the width of a button. With 60
  // below and 160 above, where the close button sits, the list is 1400 - 220 = 1180 high.
  listRect.SetOffsetMin({70, 60});
  listRect.SetOffsetMax({-70, -160});
  auto& layout = list.AddComponent<engine::ui::VerticalLayoutGroup>();
  layout.SetSpacing(24);
  // The layout places the buttons but leaves their sizes alone. Eight of them with seven gaps of
  // 24 need 880 + 168 = 1048 of the 1180 available; a ninth would need 1182 and spill over.
  layout.SetChildControlWidth(false);
  layout.SetChildControlHeight(false);
  layout.SetChildForceExpandHeight(false);
  layout.SetChildAlignment(TextAnchor::UpperCenter);
  w.cheatsContent = &list;
  w.pfDebugButton = DebugButtonTemplate();
  w.bMaxDebugger = &MakeButton(list, "BMaxDebugger", "Mediation Debugger", {0.5f, 1}, {0, 0}, {760, 110}, false);
  w.bChooseAB = &MakeButton(list, "BChooseAB", "Choose A/B Sample", {0.5f, 1}, {0, 0}, {760, 110}, false);

  auto& ab = Window(o, "AbInputWindow", {860, 640});
  w.abInputWindow = &ab;
  auto& dropObject = ab.CreateChild("AbDropdown");
  Place(dropObject, {0.5f, 0.5f}, {0, 100}, {700, 110});
  dropObject.AddComponent<engine::ui::Image>().SetColor(glm::vec4(1.0f));
  auto& dropdown = dropObject.AddComponent<engine::ui::Dropdown>();
  auto& caption = Label(dropObject, "Label", "", 44);
  caption.SetAlignment(TextAnchor::MiddleLeft);
  dropdown.SetCaptionText(&caption);
  w.abDropdown = &dropdown;
  w.bAbCancel = &MakeButton(ab, "BAbCancel", "Cancel", {0.5f, 0}, {-200, 100}, {340, 110}, false);
  w.bAbOk = &MakeButton(ab, "BAbOk", "OK", {0.5f, 0}, {200, 100}, {340, 110}, false);

  auto& input = Window(o, "CustomInputWindow", {860, 520});
  w.customInputWindow = &input;
  w.customInput = &MakeInput(input, "CustomInput", {0, 60});
  w.bInputCancel = &MakeButton(input, "BInputCancel", "Cancel", {0.5f, 0}, {-200, 100}, {340, 110}, false);
  w.bInputOk = &MakeButton(input, "BInputOk", "OK", {0.5f, 0}, {200, 100}, {340, 110}, false);
  (void)canvas;
}

}  // namespace

// Puts two siblings under one canvas, the Content panel and the debug window, and fills in the
// pointers of `s` along the way. The debug window is created last so that it draws over the panel.
void BuildSettingsPanel(SceneObject& root, SettingManager& s) {
  auto& canvasObject = root.CreateChild("SettingsCanvas");
  Stretch(canvasObject);
  // One step below the ads canvas, which uses 28000, so an interstitial overlay covers an open
  // settings panel.
  canvasObject.AddComponent<engine::ui::Canvas>().SetSortingOrder(27000);
  canvasObject.AddComponent<engine::ui::CanvasScaler>();

  auto& content = canvasObject.CreateChild("Content");
  Stretch(content);
  // The switch sits on Content rather than on the canvas, so hiding the panel does not hide the
  // debug window beside it.
  content.SetActive(false);
  s.content = &content;
  // Created before the panel so that it lies behind it: a tap outside the panel reaches this
  // full-size button, while one on the panel does not.
  auto& backdrop = content.CreateChild("BCloseBlackBG");
  Stretch(backdrop);
  backdrop.AddComponent<engine::ui::Image>().SetColor({0, 0, 0, 0.6f});
  s.bCloseBlackBG = &backdrop.AddComponent<engine::ui::Button>();

  auto& panel = Window(content, "Panel", {900, 1100});
  Label(panel, "Title", "Settings", 64, kInk, true).Object().GetTransformAs<RectTransform>()->SetOffsetMin({0, 900});
  s.bClose = &MakeButton(panel, "BClose", "X", {1, 1}, {-70, -70}, {100, 100}, false);

  auto& row = panel.CreateChild("PanelBts");
  Place(row, {0.5f, 0.5f}, {0, 200}, {760, 140});
  s.panelBts = &row;
  auto& langButton = row.CreateChild("BLang");
  Place(langButton, {0.5f, 0.5f}, {0, 0}, {200, 130});
  langButton.AddComponent<engine::ui::Image>();
  s.bLang = &langButton.AddComponent<engine::ui::Button>();

  auto& langs = panel.CreateChild("LangsContent");
  Place(langs, {0.5f, 0.5f}, {0, -60}, {820, 380});
  langs.AddComponent<engine::ui::Image>().SetSprite(Rounded({0.85f, 0.87f, 0.92f, 1.0f}));
  auto& grid = langs.AddComponent<engine::ui::HorizontalLayoutGroup>();
  grid.SetSpacing(16);
  // Items keep their own 120 by 90 size. With 16 between them, six take 720 + 80 = 800 of the
  // row's 820.
  grid.SetChildControlWidth(false);
  grid.SetChildControlHeight(false);
  grid.SetChildForceExpandWidth(false);
  grid.SetChildAlignment(TextAnchor::MiddleCenter);
  langs.SetActive(false);
  s.langsContent = &langs;
  auto& selectorObject = langs.CreateChild("LangSelector");
  Place(selectorObject, {0.5f, 0.5f}, {0, 0}, {120, 90});
  auto& selector = selectorObject.AddComponent<LangSelector>();
  selector.icon = &selectorObject.AddComponent<engine::ui::Image>();
  selector.bLang = &selectorObject.AddComponent<engine::ui::Button>();
  s.langSelectors.emplace_back(&selector);

  s.bDataPrivacy = &MakeButton(panel, "BDataPrivacy", "Privacy", {0.5f, 0}, {0, 260}, {600, 120});

  auto& version = panel.CreateChild("TVersion");
  Place(version, {0.5f, 0}, {0, 90}, {800, 80});
  // Added directly instead of through Label, which would turn off raycasts: this text is also the
  // clickable surface of the version button below.
  auto& versionText = version.AddComponent<engine::ui::Text>();
  versionText.SetFontSize(34);
  versionText.SetColor({0.4f, 0.4f, 0.45f, 1.0f});
  versionText.SetAlignment(TextAnchor::MiddleCenter);
  s.tVersion = &versionText;
  s.bVersion = &version.AddComponent<engine::ui::Button>();

  auto& debugObject = canvasObject.CreateChild("DebugWindow");
  debugObject.SetActive(false);
  auto& debug = debugObject.AddComponent<SettingsDebugWindow>();
  BuildDebugWindow(canvasObject, debug);
  s.debugWindow = &debug;
}

// Builds two pages in one popup. The improvement page is switched off and the stars page is not,
// so switching on the popup object shows the stars first.
ZPRatePopup& BuildRatePopup(SceneObject& parent) {
  auto& o = parent.CreateChild("ZPRatePopup");
  Stretch(o);
  o.AddComponent<engine::ui::Image>().SetColor({0, 0, 0, 0.6f});
  o.SetActive(false);
  auto& popup = o.AddComponent<ZPRatePopup>();
  popup._iStar = std::make_shared<Sprite>(Sprite::Shape::Diamond, glm::vec4(1.0f, 0.8f, 0.1f, 1.0f));
  popup._iEmptyStar = std::make_shared<Sprite>(Sprite::Shape::Diamond, glm::vec4(0.7f, 0.7f, 0.72f, 1.0f));
  popup.initialValue = 4;
  popup.minValueForRedirect = 4;
  popup.showOnce = false;

  auto& stars = Window(o, "StarsWindow", {900, 700});
  popup._starsWindow = &stars;
  Label(stars, "Title", "How do you like the game?", 52, kInk, true).Object().GetTransformAs<RectTransform>()->SetOffsetMin({0, 450});
  for (int i = 0; i < 5; ++i) {
    auto& star = stars.CreateChild("Star" + std::to_string(i + 1));
    // Centres the row on the middle star: i = 0 to 4 gives x = -320, -160, 0, 160, 320. Stars 140
    // wide then have gaps of 20 and span 780 of the window's 900.
    Place(star, {0.5f, 0.5f}, {static_cast<float>(i - 2) * 160.0f, 0}, {140, 140});
    ZPRatePopup::StarButton entry;
    entry.image = &star.AddComponent<engine::ui::Image>();
    entry.button = &star.AddComponent<engine::ui::Button>();
    // Pushed from left to right, so index 0 in _bStars is the one-star button; keep that order if
    // the index is used as a rating.
    popup._bStars.push_back(entry);
  }
  popup._bStarClose = &MakeButton(stars, "BStarClose", "X", {1, 1}, {-70, -70}, {100, 100}, false);

  auto& improvement = Window(o, "ImprovementWindow", {900, 600});
  popup._improvementWindow = &improvement;
  Label(improvement, "Title", "Tell us how we can do better", 48, kInk, true).Object().GetTransformAs<RectTransform>()->SetOffsetMin({0, 300});
  popup._bImprovementSubmit = &MakeButton(improvement, "BImprovementSubmit", "Submit", {0.5f, 0}, {0, 110}, {500, 120});
  improvement.SetActive(false);
  return popup;
}

// Registers factories under three prefixes, using the same language codes for tables and flags; a
// new language needs an entry in both maps. ES is the one language with a base table: its own
// table lacks "Submit", which the base has, while "Settings" stands in both with different texts.
void RegisterTranslations() {
  using Texts = std::map<std::string, std::string>;
  const std::map<std::string, Texts> tables = {
      {"EN", {{"Settings", "Settings"}, {"Privacy", "Privacy"}, {"How do you like the game?", "How do you like the game?"},
              {"Tell us how we can do better", "Tell us how we can do better"}, {"Submit", "Submit"}}},
      {"FR", {{"Settings", "Paramètres"}, {"Privacy", "Confidentialité"}, {"How do you like the game?", "Le jeu vous plaît ?"},
              {"Tell us how we can do better", "Dites-nous comment faire mieux"}, {"Submit", "Envoyer"}}},
      {"DE", {{"Settings", "Einstellungen"}, {"Privacy", "Datenschutz"}, {"How do you like the game?", "Wie gefällt dir das Spiel?"},
              {"Tell us how we can do better", "Sag uns, was wir besser machen können"}, {"Submit", "Senden"}}},
      {"ES", {{"Settings", "Ajustes"}, {"Privacy", "Privacidad"}, {"How do you like the game?", "¿Te gusta el juego?"},
              {"Tell us how we can do better", "Dinos cómo mejorar"}}},
  };
  // Shared texts a language's own table may leave out.
  const std::map<std::string, Texts> bases = {{"ES", {{"Submit", "Enviar"}, {"Settings", "Configuración"}}}};
  const std::map<std::string, glm::vec4> flags = {{"EN", {0.2f, 0.3f, 0.7f, 1}},
                                                  {"FR", {0.3f, 0.4f, 0.9f, 1}},
                                                  {"DE", {0.9f, 0.75f, 0.1f, 1}},
                                                  {"ES", {0.85f, 0.2f, 0.15f, 1}}};
  // The JSON text is produced now and captured by value, because the maps are locals that are gone
  // when a factory runs after this function has returned.
  auto text = [](const Texts& t) {
    return [json = nlohmann::json(t).dump()] { return std::make_shared<engine::TextAsset>(json); };
  };
  for (auto& [code, table] : tables) engine::Resources::Register("I18n/" + code, text(table));
  for (auto& [code, table] : bases) engine::Resources::Register("I18nBase/" + code, text(table));
  // The code and colour are copied into the factory for the same reason: a reference into `flags`
  // would dangle.
  for (auto& [code, color] : flags)
    engine::Resources::Register("Sprites/I18n/" + code, [code = code, color = color] {
      return std::make_shared<Sprite>(Sprite::Shape::RoundedRectangle, color, 96, 64, code);
    });
}

}  // namespace Stellkit
