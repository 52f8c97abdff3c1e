// The daily calendar: seven cells, the claim control and the hint to allow notifications.
#include "1CodeBase/GameLogic/DailyCalendar/DailyCalendar.h"
#include "Assets/Meta/MetaTemplates.h"
#include "Assets/Meta/MetaUi.h"
#include "engine/ui/Operations.h"

namespace Assets::Meta {
namespace {

using _1CodeBase::GameLogic::DailyCalendar::DailyCalendar;
using _1CodeBase::GameLogic::DailyCalendar::DailyCalendarRewardUI;
using _1CodeBase::GameLogic::DailyCalendar::DailyRewardType;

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
  auto root = Ui::CanvasRoot("DailyCalendar_Canvas", 30);
  auto& calendar = root->AddComponent<DailyCalendar>();

  engine::SceneObject& dark = Ui::Fill(*root, "DarkBackground");
  Ui::Picture(dark, Look::Palette::Dim, engine::Sprite::Shape::Rectangle, true);
  dark.SetActive(false);
  calendar._darkBackground = &dark;
  engine::SceneObject& panel = Ui::Child(*root, "Panel", {0.5f, 0.5f}, {0, 0}, {1000, 1400});
  Ui::Picture(panel, Look::Palette::PanelDark);
  panel.SetActive(false);
  calendar._panel = &panel;
  Ui::TextChild(panel, "Title", "Daily rewards", Look::FontSize::Heading, {0.5f, 1}, {0, -90}, {900, 120});

  // Three rows: 3, 3 and a wide seventh day.
  for (int i = 0; i < 7; ++i) {
    const bool last = i == 6;
    const glm::vec2 size = last ? glm::vec2{900, 260} : glm::vec2{280, 320};
    const glm::vec2 at = last ? glm::vec2{0, -980} : glm::vec2{-300.0f + 300.0f * static_cast<float>(i % 3), -320.0f - 340.0f * static_cast<float>(i / 3)};
    engine::SceneObject& cell = Ui::Child(panel, "Day " + std::to_string(i + 1), {0.5f, 1}, at, size);
    auto& reward = cell.AddComponent<DailyCalendarRewardUI>();
    const Day& day = kDays[i];
    reward._type = day.type;
    reward._amount = day.amount;
    const bool coins = day.type == DailyRewardType::Coins;
    // A coin cell's first child is where its coins fly from; the glow lies behind the cell's face.
    if (coins) Ui::Child(cell, "CoinOrigin", {0.5f, 0.5f}, {0, 20}, {130, 130});
    engine::SceneObject& glow = Ui::Fill(cell, "Glow");
    auto& glowImage = Ui::Picture(glow, glm::vec4(glm::vec3(Look::Palette::Gold), 1.0f));
    engine::ui::RectTransform::Of(glow)->SetSizeDelta({28, 28});
    glow.SetActive(false);
    reward._glow = &glowImage;
    Ui::Picture(Ui::Fill(cell, "Face"), glm::mix(Look::Palette::Panel, Look::Palette::PanelDark, 0.7f));
    engine::SceneObject& picture = Ui::Child(cell, coins ? "Coins" : "Book", {0.5f, 0.5f}, {0, 20}, {130, 130});
    Ui::Picture(picture, coins ? Look::Palette::Coin : Look::Palette::Gem,
                coins ? engine::Sprite::Shape::Circle : engine::Sprite::Shape::RoundedRectangle);
    Ui::TextChild(cell, "DayText", "Day " + std::to_string(i + 1), Look::FontSize::Caption, {0.5f, 1}, {0, -36}, {260, 60});
    reward._rewardText = Ui::TextChild(cell, "RewardText", coins ? std::to_string(day.amount) : "Book " + std::to_string(day.amount),
                                       Look::FontSize::Caption, {0.5f, 0}, {0, 40}, {260, 60}, Look::Palette::Coin)
                             .GetComponent<engine::ui::Text>();
    // Last, so the coins still fly from the first child.
    engine::SceneObject& mark = Ui::Fill(cell, "ClaimedMark");
    Ui::Picture(mark, glm::vec4(glm::vec3(Look::Palette::PanelDark), 0.75f));
    Ui::TextChild(mark, "ClaimedText", "Claimed", Look::FontSize::Caption, {0.5f, 0.5f}, {0, 0}, {260, 80},
                  Look::Palette::Coin);
    mark.SetActive(false);
    reward._claimedMark = &mark;
    calendar._dailyRewards.emplace_back(&reward);
  }

  auto& claim = Ui::ButtonChild(panel, "ClaimButton", "Claim", {0.5f, 0}, {0, 150}, {420, 130});
  claim.OnClick().AddPersistentCall(*root, "DailyCalendar.ClaimReward");
  // One claim per showing: the close control takes its place until the panel opens again.
  claim.OnClick().AddPersistentCall(claim.Object(), "GameObject.SetActive", false);
  auto& close = Ui::ButtonChild(panel, "CloseButton", "X", {1, 1}, {-70, -70}, {110, 110}, Look::Palette::Danger);
  close.Object().SetActive(false);
  close.OnClick().AddPersistentCall(panel, "GameObject.SetActive", false);
  close.OnClick().AddPersistentCall(dark, "GameObject.SetActive", false);
  close.OnClick().AddPersistentCall(claim.Object(), "GameObject.SetActive", true);
  close.OnClick().AddPersistentCall(close.Object(), "GameObject.SetActive", false);
  calendar._closeButton = &close.Object();
  engine::SceneObject& hint = Ui::TextChild(panel, "AllowNotificationsText", "Allow notifications to hear of new rewards",
                                            Look::FontSize::Small, {0.5f, 0}, {0, 50}, {900, 60});
  hint.SetActive(false);
  calendar._allowNotificationsText = &hint;
  return std::make_shared<engine::ObjectTemplate>(std::move(root));
}

}  // namespace Assets::Meta
