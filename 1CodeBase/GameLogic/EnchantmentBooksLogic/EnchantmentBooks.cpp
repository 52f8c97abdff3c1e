/*
 * Builds a book for each usable configuration, merges in the saved state and forwards the events
 * of the books to the rest of the game. Upgrades and unlocks come back through the subscriptions
 * made in Construct and are saved at once; losing focus saves as well. Save lists are addressed by
 * level minus one, while books are looked up by level, so a gap in the levels shifts nothing.
 */
#include "1CodeBase/GameLogic/EnchantmentBooksLogic/EnchantmentBooks.h"

#include <algorithm>
#include <cmath>

#include "1CodeBase/GameLogic/DailyCalendar/DailyCalendarRewardUI.h"
#include "1CodeBase/Services/SaveLoad/ISaveLoadService.h"
#include "engine/log/Log.h"

namespace _1CodeBase::GameLogic::EnchantmentBooksLogic {

// Meant to run once per component, as books and subscriptions are appended without clearing.
void EnchantmentBooks::Construct(Services::SaveLoad::ISaveLoadService& saveLoadService,
                                 Services::StaticData::IStaticDataService& staticDataService,
                                 PlayerLogic::Wallet& wallet) {
  _saveLoadService = &saveLoadService;
  _staticDataService = &staticDataService;
  const Data::EnchantmentBooksData& data = saveLoadService.EnchantmentBooksData();
  _equippedEnchantmentBookLevel = data.EquippedEnchantmentBookLevel;
  _enchantmentBooksConfigs = staticDataService.EnchantmentBookConfigs();

  // Levels are meant to run 1..N without gaps; a gap is reported and the books keep their levels,
  // so the save lists (by level) and lookups (by level) stay in step.
  int32_t expected = 1;
  // The gap check needs ascending levels, and so does SaveData, which takes the last book as the
  // highest level.
  for (const auto& [level, config] : _enchantmentBooksConfigs) {
    if (level < 1 || !config) {
      engine::Log::Error("EnchantmentBooks: No config found for level {0}", level);
      continue;
    }
    // For levels 1, 2 and 4, expected is 3 when 4 arrives: level 3 is reported and expected
    // becomes 5.
    for (; expected < level; ++expected) engine::Log::Error("EnchantmentBooks: No config found for level {0}", expected);
    expected = level + 1;
    const auto position = static_cast<size_t>(level - 1);
    // A save with shorter lists, as when books were added to the configuration, leaves the extra
    // books locked and at zero progress.
    const bool isUnlocked =
        position < data.EnchantmentBookUnlockStatuses.size() && data.EnchantmentBookUnlockStatuses[position];
    float percentage =
        position < data.EnchantmentBookPercentagesCompleted.size() ? data.EnchantmentBookPercentagesCompleted[position] : 0.0f;
    // Written as a negation so that NaN is caught too, since every comparison with NaN is false.
    // NaN becomes 0, while 1.2 becomes 1.
    if (!(percentage >= 0.0f && percentage <= 1.0f)) {
      const float clamped = std::isnan(percentage) ? 0.0f : std::clamp(percentage, 0.0f, 1.0f);
      engine::Log::Warning("EnchantmentBooks: saved progress {0} of level {1} out of 0..1, taken as {2}", percentage,
                           level, clamped);
      percentage = clamped;
    }
    // Each book has its own allocation, so its address survives growth of the vector; callers and
    // event listeners work with that address.
    auto& book = *_books.emplace_back(std::make_unique<EnchantmentBook>(*config, isUnlocked, percentage, data, wallet));
    _subscriptions.push_back(Tie(book.OnEquipped.Subscribe([this](EnchantmentBook& b) { EquipEnchantmentBook(b); })));
    _subscriptions.push_back(Tie(book.OnUpgraded.Subscribe([this](EnchantmentBook&) { SaveData(); })));
    _subscriptions.push_back(Tie(book.OnUpgraded.Subscribe([](EnchantmentBook& b) { OnEnchantmentBookUpgraded.Raise(b); })));
    _subscriptions.push_back(Tie(book.OnUnlocked.Subscribe([this](EnchantmentBook&) { SaveData(); })));
    _subscriptions.push_back(Tie(book.OnUnlocked.Subscribe([this](EnchantmentBook&) { OnEnchantmentBookListUpdated.Raise(*this); })));
    _subscriptions.push_back(Tie(book.OnCompleted.Subscribe([this](EnchantmentBook&) { OnBookCompleted.Raise(); })));
    _subscriptions.push_back(Tie(book.OnCompleted.Subscribe([this](EnchantmentBook&) { OnEnchantmentBookListUpdated.Raise(*this); })));
  }

  // Level 0 stands for no book. Clearing an unknown level here keeps it from being written back by
  // the next save.
  if (_equippedEnchantmentBookLevel != 0 && !FindBook(_equippedEnchantmentBookLevel)) {
    engine::Log::Warning("EnchantmentBooks: saved equipped level {0} has no book; none is equipped",
                         _equippedEnchantmentBookLevel);
    _equippedEnchantmentBookLevel = 0;
  }

  _subscriptions.push_back(Tie(DailyCalendar::DailyCalendarRewardUI::OnDailyCalendarEnchantmentBookClaimed.Subscribe(
      [this](int32_t level) { OnCalendarBookClaimed(level); })));
}

// Searches by level because a gap makes position and level differ. Level 0 finds nothing, as books
// start at 1.
EnchantmentBook* EnchantmentBooks::FindBook(int32_t level) const {
  for (const auto& book : _books)
    if (book->Level() == level) return book.get();
  return nullptr;
}

void EnchantmentBooks::OnCalendarBookClaimed(int32_t level) {
  EnchantmentBook* book = FindBook(level);
  if (!book) {
    engine::Log::Error("EnchantmentBooks: the calendar gave book level {0}, which has no book", level);
    return;
  }
  // Unlock itself decides between opening the book and paying the refund for one already owned.
  book->Unlock();
}

void EnchantmentBooks::EquipEnchantmentBook(EnchantmentBook& book) {
  // Equipping the current book again must not take it off. The old level is still needed for this
  // lookup, so it is overwritten afterwards.
  if (_equippedEnchantmentBookLevel != 0 && _equippedEnchantmentBookLevel != book.Level()) {
    if (EnchantmentBook* previous = FindBook(_equippedEnchantmentBookLevel)) previous->Unequip();
  }
  _equippedEnchantmentBookLevel = book.Level();
  OnEnchantmentBookEquipped.Raise(book);
}

void EnchantmentBooks::SaveData() {
  // Focus can be lost before Construct, or on a copy that never had it; there is nothing to save
  // then.
  if (!_saveLoadService) return;
  Data::EnchantmentBooksData data;
  data.EquippedEnchantmentBookLevel = _equippedEnchantmentBookLevel;
  // By level: a gap in the levels keeps its position with the defaults.
  const size_t size = _books.empty() ? 0 : static_cast<size_t>(_books.back()->Level());
  // With levels 1, 2 and 4 the lists get 4 entries, and index 2 keeps 0 stars, locked, no
  // progress.
  data.EnchantmentBookStars.assign(size, 0);
  data.EnchantmentBookUnlockStatuses.assign(size, false);
  data.EnchantmentBookPercentagesCompleted.assign(size, 0.0f);
  for (const auto& book : _books) {
    const auto i = static_cast<size_t>(book->Level() - 1);
    data.EnchantmentBookStars[i] = book->Stars();
    data.EnchantmentBookUnlockStatuses[i] = book->IsUnlocked();
    data.EnchantmentBookPercentagesCompleted[i] = book->PercentageCompleted();
  }
  _saveLoadService->SaveEnchantmentBooksData(data);
}

void EnchantmentBooks::OnFocusChanged(bool hasFocus) {
  if (!hasFocus) SaveData();
}

}  // namespace _1CodeBase::GameLogic::EnchantmentBooksLogic
