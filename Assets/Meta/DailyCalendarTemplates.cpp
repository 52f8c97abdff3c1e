// The daily calendar: seven cells, the claim control and the hint to allow notifications.
#include "1CodeBase/GameLogic/DailyCalendar/DailyCalendar.h"
#include "Assets/Meta/MetaTemplates.h"
#include "Assets/Screens/ScreenKit.h"
#include "engine/ui/Operations.h"

namespace Assets::Meta {

using namespace Assets::Screens;
namespace {

using _1CodeBase::GameLogic::DailyCalendar::DailyCalendar;
using _1CodeBase::GameLogic::DailyCalendar::DailyCalendarRewardUI;
using _1CodeBase::GameLogic::DailyCalendar::DailyRewardType;

// The amount can only be read together with the type: {Coins, 400} is four hundred coins,
// {EnchantmentBook, 2} is one book of level 2. Entries are matched to cells by index, so the first
// one becomes "Day 1".
struct Day {
  DailyRewardType type;
  int amount;  // coins, or the book's level
};
// Coins that grow through the week, with two books on the way.
constexpr Day kDays[7] = {{DailyRewardType::Coins, 100}, {DailyRewardType::Coins, 200},
                          {DailyRewardType::EnchantmentBook, 2}, {DailyRewardType::Coins, 400},
                          {DailyRewardType::Coins, 600}, {DailyRewardType::EnchantmentBook, 3},
                          {DailyRewardType::Coins, 1500}};

}  // namespace

std::shared_ptr<engine::ObjectTemplate> DailyCalendarCanvasTemplate() {
  static const bool registered = engine::ui::RegisterOperation("ClaimReward", &DailyCalendar::ClaimReward);
  (void)registered;
  auto root = Root("DailyCalendar_Canvas", SortingOrder::DailyCalendar);
  auto& calendar = root->AddComponent<DailyCalendar>();

  engine::SceneObject& dark = Fill(*root, "DarkBackground");
  Image(dark, Look::Palette::Dim, engine::Sprite::Shape::Rectangle, true);
  dark.SetActive(false);
  calendar._darkBackground = &dark;
  engine::SceneObject& panel = Child(*root, "Panel", Anchor::Centre, {0, 0}, {1000, 1400});
  Image(panel, Look::Palette::PanelDark);
  panel.SetActive(false);
  calendar._panel = &panel;
  Label(panel, "Title", Anchor::Top, {0, -90}, {900, 120}, "Daily rewards", Look::FontSize::Heading);

  // Three rows: 3, 3 and a wide seventh day.
  for (int i = 0; i < 7; ++i) {
    const bool last = i == 6;
    const glm::vec2 size = last ? glm::vec2{900, 260} : glm::vec2{280, 320};
    const glm::vec2 at = last ? glm::vec2{0, -980} : glm::vec2{-300.0f + 300.0f * static_cast<float>(i % 3), -320.0f - 340.0f * static_cast<float>(i / 3)};
    engine::SceneObject& cell = Child(panel, "Day " + std::to_string(i + 1), Anchor::Top, at, size);
    auto& reward = cell.AddComponent<DailyCalendarRewardUI>();
    const Day& day = kDays[i];
    reward._type = day.type;
    reward._amount = day.amount;
    const bool coins = day.type == DailyRewardType::Coins;
    // A coin cell's first child is where its coins fly from; the glow lies behind the cell's face.
    if (coins) Child(cell, "CoinOrigin", Anchor::Centre, {0, 20}, {130, 130});
    engine::SceneObject& glow = Fill(cell, "Glow");
    auto& glowImage = Image(glow, glm::vec4(glm::vec3(Look::Palette::Gold), 1.0f));
    engine::ui::RectTransform::Of(glow)->SetSizeDelta({28, 28});
    glow.SetActive(false);
    reward._glow = &glowImage;
    Image(Fill(cell, "Face"), glm::mix(Look::Palette::Panel, Look::Palette::PanelDark, 0.7f));
    engine::SceneObject& picture = Child(cell, coins ? "Coins" : "Book", Anchor::Centre, {0, 20}, {130, 130});
    // A gold coin, or a book's cover with its star.
    Image(picture, glm::vec4(1.0f),
          coins ? CoinSprite() : Shape(engine::Sprite::Shape::RoundedRectangle, Look::Palette::Gem, "\xE2\x98\x85"));
    Label(cell, "DayText", Anchor::Top, {0, -36}, {260, 60}, "Day " + std::to_string(i + 1), Look::FontSize::Caption);
    reward._rewardText = &Label(cell, "RewardText", Anchor::Bottom, {0, 40}, {260, 60}, coins ? std::to_string(day.amount) : "Book " + std::to_string(day.amount), Look::FontSize::Caption, Look::Palette::Coin);
    // Last, so the coins still fly from the first child.
    engine::SceneObject& mark = Fill(cell, "ClaimedMark");
    Image(mark, glm::vec4(glm::vec3(Look::Palette::PanelDark), 0.75f));
    Label(mark, "ClaimedText", Anchor::Centre, {0, 0}, {260, 80}, "Claimed", Look::FontSize::Caption, Look::Palette::Coin);
    mark.SetActive(false);
    reward._claimedMark = &mark;
    calendar._dailyRewards.emplace_back(&reward);
  }

  auto& claim = Button(panel, "ClaimButton", Anchor::Bottom, {0, 150}, {420, 130}, "Claim");
  claim.OnClick().AddPersistentCall(*root, "DailyCalendar.ClaimReward");
  // One claim per showing: the close control takes its place until the panel opens again.
  claim.OnClick().AddPersistentCall(claim.Object(), "GameObject.SetActive", false);
  auto& close = Button(panel, "CloseButton", Anchor::TopRight, {-70, -70}, {110, 110}, "X", Look::Palette::Danger);
  close.Object().SetActive(false);
  close.OnClick().AddPersistentCall(panel, "GameObject.SetActive", false);
  close.OnClick().AddPersistentCall(dark, "GameObject.SetActive", false);
  close.OnClick().AddPersistentCall(claim.Object(), "GameObject.SetActive", true);
  close.OnClick().AddPersistentCall(close.Object(), "GameObject.SetActive", false);
  calendar._closeButton = &close.Object();
  engine::SceneObject& hint = Label(panel, "AllowNotificationsText", Anchor::Bottom, {0, 50}, {900, 60}, "Allow notifications to hear of new rewards", Look::FontSize::Small).Object();
  hint.SetActive(false);
  calendar._allowNotificationsText = &hint;
  return Template(std::move(root));
}

}  // namespace Assets::Meta
