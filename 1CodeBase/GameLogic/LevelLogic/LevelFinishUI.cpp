/*
 * Runs the screen shown at the end of a run, from the result text to the claim that closes it. A
 * finished level opens a new showing: the text and the book's progress are worked out at once, and
 * the panel follows after a delay chosen by the outcome. The player then claims through the ad,
 * the free or the no-thanks button, and TakeClaim lets one of them succeed per showing. The
 * claimed event from LevelRewardUI starts the delayed hide, whose event LevelManager uses to save
 * and go to the menu. The book in progress is held by its level number and stays held between runs
 * until a claim releases it.
 */
#include "1CodeBase/GameLogic/LevelLogic/LevelFinishUI.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "1CodeBase/GameLogic/EnchantmentBooksLogic/EnchantmentBooks.h"
#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelRewardUI.h"
#include "1CodeBase/Services/Ads/IAdsService.h"
#include "1CodeBase/Services/Log/Log.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/Sprite.h"
#include "engine/async/Routine.h"
#include "engine/math/NumberText.h"
#include "engine/time/Time.h"

namespace _1CodeBase::GameLogic::LevelLogic {
namespace {

using GameLog = Services::Log::Log;
using Services::Ads::RewardedAdTypes;

// Steps of 1/N summed in floats fall just short of 1 for many N; this still counts as full.
constexpr float kCompletionTolerance = 1e-4f;

// The progress before a run is cut down to a whole percent, the fill and its end are rounded up.
// Steps of 1/N summed in floats land a hair off the exact percent (three tenths make 30.000002):
// that hair must not show as a percent more or less.
constexpr float kPercentNoise = 1e-3f;
// Rounds down: a stored third shows as 33. The noise term keeps a sum that lands just under a
// whole percent, such as 29.9999, at 30 instead of dropping it to 29.
int StartPercent(float fraction) {
  return std::clamp(static_cast<int>(std::floor(fraction * 100.0f + kPercentNoise)), 0, 100);
}
// Rounds up, so two thirds show as 67, while 30.000002 less the noise term still gives 30 and not
// 31. The clamp keeps an end slightly above 1 at 100.
int FillPercent(float fraction) {
  return std::clamp(static_cast<int>(std::ceil(fraction * 100.0f - kPercentNoise)), 0, 100);
}

const char* EffectName(StaticData::EffectType type) {
  switch (type) {
    case StaticData::EffectType::Income: return "Income";
    case StaticData::EffectType::Damage: return "Damage";
    case StaticData::EffectType::Health: return "Health";
  }
  // Reached for a value outside the enum, for instance from data; the label then ends after the
  // multiplier.
  return "";
}

// A book names its pictures by asset key; the catalogue keeps what it loaded, so the image may
// share it without owning it.
std::shared_ptr<engine::Sprite> SpriteOf(const std::string& key) {
  auto& catalogue = engine::AssetCatalogue::Instance();
  if (key.empty() || !catalogue.Has(key)) return nullptr;
  // An asset of another type under this key fails the cast and counts as no picture, just like a
  // missing key.
  auto* sprite = dynamic_cast<engine::Sprite*>(catalogue.LoadNow(key));
  return sprite ? std::shared_ptr<engine::Sprite>(sprite, [](engine::Sprite*) {}) : nullptr;
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
  if (auto* o = object.Get()) o->SetActive(active);
}

template <class T>
void SetObjectActive(const engine::Ref<T>& component, bool active) {
  if (auto* c = component.Get()) c->Object().SetActive(active);
}

}  // namespace

// Editor fields copy; the run-time state starts fresh.
LevelFinishUI::LevelFinishUI(const LevelFinishUI& other)
    : engine::Component(other),
      _panel(other._panel),
      _stageCompletedPanel(other._stageCompletedPanel),
      _levelResultText(other._levelResultText),
      _adButton(other._adButton),
      _freeClaimButton(other._freeClaimButton),
      _noThanksButton(other._noThanksButton),
      _lockedEnchantmentBook(other._lockedEnchantmentBook),
      _unlockedEnchantmentBook(other._unlockedEnchantmentBook),
      _shining(other._shining),
      _percentageText(other._percentageText),
      _bookEffectText(other._bookEffectText),
      _levelRewardUI(other._levelRewardUI),
      _adRewardText(other._adRewardText),
      _adButtonText(other._adButtonText) {}

LevelFinishUI::LevelFinishUI() = default;
LevelFinishUI::~LevelFinishUI() = default;

// Keeps pointers without owning either service. Until this has run the ad button does nothing,
// because OnAdButtonClicked returns early without an ads service.
void LevelFinishUI::Construct(EnchantmentBooksLogic::EnchantmentBooks& enchantmentBooks,
                              Services::Ads::IAdsService& adsService) {
  _enchantmentBooks = &enchantmentBooks;
  _adsService = &adsService;
}

// Null when there are no books, when none is held, or when no book has the held level. Level 0
// stands for none, so a book needs a level of at least 1 to be held.
EnchantmentBooksLogic::EnchantmentBook* LevelFinishUI::NextEnchantmentBook() const {
  auto* books = _enchantmentBooks.Get();
  return books && _nextBookLevel > 0 ? books->FindBook(_nextBookLevel) : nullptr;
}

void LevelFinishUI::OnWake() {
  if (auto* b = _adButton.Get()) _adClick = b->OnClick().AddListener([this] { OnAdButtonClicked(); });
  if (auto* b = _freeClaimButton.Get()) _freeClick = b->OnClick().AddListener([this] { OnFreeClaimButtonClicked(); });
  if (auto* b = _noThanksButton.Get()) _noThanksClick = b->OnClick().AddListener([this] { OnNoThanksClicked(); });
  // The free claim belongs to the first book's completion alone, so it stays hidden until
  // ShowPanel decides.
  SetShown(_freeClaimButton, false);
}

// Subscribed while enabled, so a screen switched off and on again still follows the runs.
void LevelFinishUI::OnEnabled() {
  _levelFinished = Level::OnLevelFinished.Subscribe([this](Level* level) { OnLevelFinished(level); });
  _levelStarted = Level::OnLevelStarted.Subscribe([this](Level*) { SelectNextVisualReward(); });
  _rewardClaimed = LevelRewardUI::OnLevelRewardClaimed.Subscribe([this](LevelRewardUI*) { OnLevelRewardClaimed(); });
}

// Ends the three static event subscriptions; the button listeners from OnWake stay.
void LevelFinishUI::OnDisabled() {
  _levelFinished.Reset();
  _levelStarted.Reset();
  _rewardClaimed.Reset();
}

void LevelFinishUI::SelectNextVisualReward() {
  // A book still held from an earlier run keeps its place, so its progress goes on. This is the
  // case after an ad claim that did not complete the book, since that path does not release it.
  if (NextEnchantmentBook()) return;
  EnchantmentBooksLogic::EnchantmentBook* next = nullptr;
  if (auto* books = _enchantmentBooks.Get())
    for (auto& book : books->EnchantmentBooksList())
      if (book && !book->IsCompleted()) {
        // The first uncompleted book in list order wins, so the order of the list is the order in
        // which books are offered.
        next = book.get();
        break;
      }
  _rewardCompleted = false;
  if (!next) {
    _noMoreRewards = true;
    ShowBookElements(false);
    return;
  }
  _noMoreRewards = false;
  _nextBookLevel = next->Level();
  ShowBookElements(true);
  // A book without pictures keeps the panel's own.
  if (auto* image = _lockedEnchantmentBook.Get())
    if (auto sprite = SpriteOf(next->LockedVisualRewardIcon())) image->SetSprite(sprite);
  if (auto* image = _unlockedEnchantmentBook.Get())
    if (auto sprite = SpriteOf(next->UnlockedVisualRewardIcon())) image->SetSprite(sprite);
}

// Opens a new showing. Raising _showing makes the answer of an ad from an earlier showing stale,
// and clearing _claimed allows one claim again. Without a level the text falls back to "Level 1
// failed :(".
void LevelFinishUI::OnLevelFinished(Level* level) {
  _level = level;
  ++_showing;
  _claimed = false;
  _adPending = false;
  float delay = DELAY_PANEL_SHOW;
  std::string text;
  const int32_t number = level ? level->Index + 1 : 1;
  const bool completed = level && level->IsCompleted();
  if (level && level->IsBossLevel) {
    text = completed ? "BOSS Level completed!" : "BOSS Level failed :(";
    // A beaten boss brings the panel after 1 s and a lost one after 2 s; a completed stage waits 3
    // s, with its own panel on screen meanwhile.
    delay = completed ? BOSS_DELAY_PANEL_SHOW : DELAY_PANEL_SHOW;
  } else if (level && level->CompletedStage) {
    SetActive(_stageCompletedPanel, true);
    text = fmt::format("Level {0} completed!", number);
    delay = STAGE_COMPLETED_DELAY_PANEL_SHOW;
  } else {
    text = completed ? fmt::format("Level {0} completed!", number) : fmt::format("Level {0} failed :(", number);
  }
  if (auto* t = _levelResultText.Get()) t->SetText(text);
  SwitchPanel(true, delay);
  // SwitchPanel has only started a wait, so the percentages and the first-book flag set here are
  // ready when ShowPanel reads them.
  UpdateVisualReward();
}

// Works out where this run takes the held book, without changing the book itself: that waits for
// CommitProgress or the free claim. The labels are chosen here too, since they depend on whether
// the book completes.
void LevelFinishUI::UpdateVisualReward() {
  auto* book = NextEnchantmentBook();
  if (!book || _noMoreRewards) {
    // Nothing to unlock: the labels of a completing book must not outlive it.
    _rewardCompleted = false;
    _isFirstBookCompletion = false;
    if (auto* t = _adRewardText.Get()) t->SetText("Multiply level reward:");
    if (auto* t = _adButtonText.Get()) t->SetText("MULTIPLY");
    return;
  }
  _percentageStart = std::clamp(book->PercentageCompleted(), 0.0f, 1.0f);
  if (auto* image = _unlockedEnchantmentBook.Get()) image->SetFillAmount(_percentageStart);
  SetPercentageText(StartPercent(_percentageStart));
  // One run adds one step of 1/LevelsToUnlock. With 3 levels and two runs behind it, a book goes
  // from about 0.667 to 1 and completes. The max keeps a count of 0 from dividing by zero; such a
  // book completes in a single run.
  _percentageEnd = _percentageStart + 1.0f / static_cast<float>(std::max(book->LevelsToUnlock(), 1));
  _rewardCompleted = _percentageEnd >= 1.0f - kCompletionTolerance;
  if (!_rewardCompleted) {
    SetObjectActive(_percentageText, true);
    SetObjectActive(_bookEffectText, false);
    _isFirstBookCompletion = false;
    if (auto* t = _adRewardText.Get()) t->SetText("Multiply level reward:");
  } else {
    // The book of level 1 is unlocked without an ad; ShowPanel then offers the free claim in place
    // of the ad and no-thanks buttons.
    _isFirstBookCompletion = book->Level() == 1;
    if (auto* t = _adRewardText.Get())
      t->SetText(_isFirstBookCompletion ? "FREE multiply reward &\nUnlock completed book"
                                        : "Multiply level reward &\nUnlock completed book");
  }
  if (auto* t = _adButtonText.Get()) t->SetText(_rewardCompleted ? "MULTIPLY & UNLOCK" : "MULTIPLY");
}

void LevelFinishUI::SwitchPanel(bool enable, float delay) {
  // The lambda captures nothing and takes its values as parameters on purpose: a coroutine keeps
  // copies of its parameters, but captures would die with the temporary lambda at the end of this
  // statement, before the wait is over.
  StartRoutine([](LevelFinishUI& self, bool enable, float delay) -> engine::Routine {
    co_await engine::WaitForSeconds{delay};
    if (enable)
      self.ShowPanel();
    else
      self.HidePanel();
  }(*this, enable, delay));
}

void LevelFinishUI::ShowPanel() {
  OnLevelFinishPanelShown.Raise();
  SetActive(_panel, true);
  SetActive(_stageCompletedPanel, false);
  // A wait left from an earlier showing would otherwise bring the no-thanks button up too early in
  // this one.
  StopNoThanksDelay();
  SetShown(_noThanksButton, false);
  if (!_isFirstBookCompletion)
    _noThanksDelay = StartRoutine([](LevelFinishUI& self) -> engine::Routine {
      co_await engine::WaitForSeconds{NO_THANKS_DELAY};
      self.SetShown(self._noThanksButton, true);
    }(*this));
  if (NextEnchantmentBook() && !_noMoreRewards)
    StartRoutine([](LevelFinishUI& self) -> engine::Routine {
      float elapsed = 0.0f;
      // No percent is ever -1, so the first frame always writes the text; after that it is written
      // again only when the whole percent changes.
      int lastShown = -1;
      // Taken once, so the animation keeps its two ends even if the members change while it runs.
      const float start = self._percentageStart, end = self._percentageEnd;
      while (elapsed < FILL_ANIMATION_TIME) {
        elapsed += engine::Time::DeltaTime();
        const float t = std::clamp(elapsed / FILL_ANIMATION_TIME, 0.0f, 1.0f);
        // Cubic ease-out: fast at first, slow at the end. Halfway through, e is 1 - 0.125 = 0.875,
        // so a fill from 0.2 to 0.4 already stands at 0.375 and shows 38%.
        const float e = 1.0f - std::pow(1.0f - t, 3.0f);
        const float fill = start + (end - start) * e;
        if (auto* image = self._unlockedEnchantmentBook.Get()) image->SetFillAmount(fill);
        const int shown = FillPercent(fill);
        if (std::abs(shown - lastShown) >= 1) {
          self.SetPercentageText(shown);
          lastShown = shown;
        }
        co_await engine::WaitForFrame{};
      }
      if (auto* image = self._unlockedEnchantmentBook.Get()) image->SetFillAmount(end);
      self.SetPercentageText(FillPercent(end));
      // Looked up again after the animation, because a free claim made meanwhile has released the
      // book; the effect line is then left out.
      auto* book = self.NextEnchantmentBook();
      if (self._rewardCompleted && book) {
        if (auto* text = self._bookEffectText.Get()) {
          text->SetText("Grants " + engine::FormatNumber(book->BaseEffectMultiplier(), "F1") + "X " +
                        EffectName(book->EffectType()));
          text->Object().SetActive(true);
        }
        SetObjectActive(self._percentageText, false);
      }
    }(*this));
  // Exactly one of the two claim buttons is shown, as both conditions come from the same flag.
  SetShown(_freeClaimButton, _isFirstBookCompletion);
  SetShown(_adButton, !_isFirstBookCompletion);
  // An ad click disables the button, and an answer that arrives for an older showing returns
  // before enabling it, so a new showing has to do it.
  if (auto* b = _adButton.Get()) b->SetInteractable(true);
  GameLog::Info("LevelFinishPanelShown");
}

void LevelFinishUI::HidePanel() {
  // Hands on the level that this showing was opened for, so listeners judge that run's outcome.
  OnLevelFinishPanelHidden.Raise(_level.Get());
  SetActive(_panel, false);
  SetActive(_stageCompletedPanel, false);
  StopNoThanksDelay();
  GameLog::Info("LevelFinishPanelHidden");
}

// Stores the end value computed for this run instead of adding a step, so calling it twice, as
// when an ad is not earned and the player then declines, counts the run once. A completing book is
// stored as exactly 1, without the float shortfall. Completed does not mean unlocked: Unlock is
// called separately, by the ad and free claims.
void LevelFinishUI::CommitProgress() {
  auto* book = NextEnchantmentBook();
  if (!book) return;
  book->SetPercentageCompleted(_rewardCompleted ? 1.0f : std::min(_percentageEnd, 1.0f));
  book->SetIsCompleted(_rewardCompleted);
  if (auto* books = _enchantmentBooks.Get()) books->SaveData();
}

// The claim starts out taken, so clicks before the first finished run have no effect.
bool LevelFinishUI::TakeClaim() {
  if (_claimed) return false;
  _claimed = true;
  return true;
}

void LevelFinishUI::OnAdButtonClicked() {
  if (_claimed || _adPending || !_adsService) return;
  // Saved before the ad starts, so the run's progress is kept whatever the ad's answer is.
  if (NextEnchantmentBook() && !_noMoreRewards) CommitProgress();
  StopNoThanksDelay();
  SetShown(_noThanksButton, false);
  _adPending = true;
  if (auto* b = _adButton.Get()) b->SetInteractable(false);
  const uint64_t showing = _showing;
  const bool unlock = _rewardCompleted && NextEnchantmentBook();
  // The answer comes later, so the book and the unlock offered at the click are captured here and
  // not read from members that may have moved on.
  const int32_t bookLevel = _nextBookLevel;
  _adsService->ShowRewardedAd(
      [this, showing, unlock, bookLevel](bool earned) {
        // An answer for a showing that is over, or one already claimed, changes nothing.
        if (showing != _showing || !_adPending) return;
        _adPending = false;
        if (auto* b = _adButton.Get()) b->SetInteractable(true);
        if (earned && TakeClaim()) {
          if (auto* ui = _levelRewardUI.Get()) ui->ClaimRewardMultiplied();
          auto* books = _enchantmentBooks.Get();
          if (auto* book = unlock && books ? books->FindBook(bookLevel) : nullptr) {
            book->SetIsCompleted(_rewardCompleted);
            book->Unlock();
            books->SaveData();
            // Released only if it is still the held book, so that a book chosen since then is not
            // dropped.
            if (_nextBookLevel == bookLevel) ReleaseBook();
          }
        }
        // Without a reward both buttons come back, so the player can try again or decline; after a
        // claim both go.
        SetShown(_adButton, !earned);
        SetShown(_noThanksButton, !earned);
      },
      unlock ? RewardedAdTypes::LevelFinishMultiplyRewardAndUnlockBook : RewardedAdTypes::LevelFinishMultiplyReward);
}

void LevelFinishUI::OnFreeClaimButtonClicked() {
  // The pending test has to come first, because TakeClaim marks the claim as taken even if the
  // click were then refused.
  if (_adPending || !TakeClaim()) return;
  if (auto* ui = _levelRewardUI.Get()) ui->ClaimRewardMultiplied();
  // Sets progress, completion and unlock before a single save, so the file never holds the book
  // completed but still locked on this path.
  if (auto* book = NextEnchantmentBook()) {
    book->SetPercentageCompleted(_rewardCompleted ? 1.0f : std::min(_percentageEnd, 1.0f));
    book->SetIsCompleted(_rewardCompleted);
    book->Unlock();
    if (auto* books = _enchantmentBooks.Get()) books->SaveData();
    ReleaseBook();
  }
  SetShown(_freeClaimButton, false);
  SetShown(_noThanksButton, false);
}

void LevelFinishUI::OnNoThanksClicked() {
  // Refused while an ad is pending, so the base reward cannot be claimed alongside the multiplied
  // one.
  if (_adPending || !TakeClaim()) return;
  GameLog::Info("NoThanksClicked");
  SetShown(_adButton, false);
  // The callback is empty: the base reward below does not wait for this ad's end.
  if (_adsService) _adsService->ShowInterstitial([] {});
  if (auto* ui = _levelRewardUI.Get()) ui->ClaimRewardBase();
  if (NextEnchantmentBook() && !_noMoreRewards) {
    CommitProgress();
    // A completed book is passed over at the next start, while an unfinished one is simply picked
    // again, as it is still the first uncompleted in the list.
    ReleaseBook();
  }
  SetShown(_noThanksButton, false);
}

void LevelFinishUI::OnLevelRewardClaimed() { SwitchPanel(false, HIDE_DELAY); }

void LevelFinishUI::ShowBookElements(bool show) {
  SetActive(_shining, show);
  SetObjectActive(_lockedEnchantmentBook, show);
  SetObjectActive(_unlockedEnchantmentBook, show);
  SetObjectActive(_percentageText, show);
  // Showing the book never turns the effect line on; that happens at the end of a fill that
  // completes the book.
  if (!show) SetObjectActive(_bookEffectText, false);
}

void LevelFinishUI::StopNoThanksDelay() {
  if (_noThanksDelay) StopRoutine(_noThanksDelay);
  // Clearing the handle makes a second call do nothing.
  _noThanksDelay = {};
}

void LevelFinishUI::SetShown(const engine::Ref<engine::ui::Button>& button, bool shown) {
  if (auto* b = button.Get()) b->Object().SetActive(shown);
}

void LevelFinishUI::SetPercentageText(int percent) {
  if (auto* t = _percentageText.Get()) t->SetText(fmt::format("{0}%", percent));
}

}  // namespace _1CodeBase::GameLogic::LevelLogic
