/*
 * Checks the wallet against the real save code. Each wallet is built over a save service that
 * counts its saves and passes them on, while the fixture records every old and new amount the
 * wallet announces. A change is then judged from several sides: the amount held, the pair
 * announced, the number of saves, the value read back from the save file and the error log. A last
 * test, apart from the wallet, checks which log levels reach the sink.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "1CodeBase/GameLogic/PlayerLogic/Wallet.h"
#include "1CodeBase/Services/Log/Log.h"
#include "1CodeBase/Services/SaveLoad/SaveLoadService.h"
#include "engine/storage/SaveFile.h"
#include "harness/GameHarness.h"

namespace {

using namespace _1CodeBase;
using engine::SaveFile;
using forgerun::testing::GameHarness;
using GameLogic::PlayerLogic::Wallet;

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Counts the wallet's saves on top of the real ones.
class CountingSaveLoadService : public Services::SaveLoad::SaveLoadService {
 public:
  void SaveWalletData(const Wallet& wallet) override {
    ++walletSaves;
    SaveLoadService::SaveWalletData(wallet);
  }
  int walletSaves = 0;
};

class WalletTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Subscribed before a test builds its wallet, because the constructor already announces a
    // change.
    _subscription =
        Wallet::OnMoneyAmountChanged.Subscribe([this](int32_t o, int32_t n) { changes.emplace_back(o, n); });
  }
  // Reads the save file and not the service's record in memory, so a change that was never written
  // out shows up here.
  int32_t Stored() const { return SaveFile::Read<int32_t>("MoneyAmount", Data::WalletData::FILE); }

  GameHarness game;
  CountingSaveLoadService service;
  std::vector<std::pair<int32_t, int32_t>> changes;

 private:
  // Declared last so that it is destroyed first: the callback writes into `changes`, which must
  // outlive it.
  engine::Subscription _subscription;
};

TEST_F(WalletTest, BuildingItFromTheRecordRaisesAndSavesOnce) {
  service.WalletData().CoinsAmount = 120;
  Wallet wallet(service);
  EXPECT_EQ(wallet.CoinsAmount(), 120);
  // The wallet goes from 0 to the recorded amount through an announced change, so the old value is
  // 0 and not 120.
  EXPECT_EQ(changes, (std::vector<std::pair<int32_t, int32_t>>{{0, 120}}));
  EXPECT_EQ(service.walletSaves, 1);
  EXPECT_EQ(Stored(), 120);
}

TEST_F(WalletTest, EverySetRaisesClampsAndSaves) {
  struct Case {
    std::string name;
    int32_t start;
    std::function<void(Wallet&)> change;
    int32_t expected;
    bool error;
  };
  // The two limits differ: below 0 the amount is clamped and an error is logged, as 20 - 30 gives
  // 0, while above the int32 maximum it saturates silently.
  const std::vector<Case> cases = {
      {"add", 20, [](Wallet& w) { w.AddCoins(5); }, 25, false},
      {"below zero is clamped with an error", 20, [](Wallet& w) { w.AddCoins(-30); }, 0, true},
      {"set below zero", 7, [](Wallet& w) { w.SetCoinsAmount(-1); }, 0, true},
      {"the same value still counts", 40, [](Wallet& w) { w.SetCoinsAmount(40); }, 40, false},
      {"adding past the int32 maximum saturates", kMax - 5, [](Wallet& w) { w.AddCoins(kMax); }, kMax, false},
      {"a huge 64-bit amount saturates", 1, [](Wallet& w) { w.AddCoins(std::numeric_limits<int64_t>::max()); }, kMax,
       false},
      {"a huge negative amount clamps", 1, [](Wallet& w) { w.AddCoins(std::numeric_limits<int64_t>::min()); }, 0, true},
      {"a charge computed in 64 bits", 50, [](Wallet& w) { w.SetCoinsAmount(int64_t{w.CoinsAmount()} - 30); }, 20,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    service.WalletData().CoinsAmount = c.start;
    Wallet wallet(service);
    // Building the wallet has already announced and saved once, so the records are emptied to
    // leave just the effect of the change under test.
    changes.clear();
    service.walletSaves = 0;
    game.LogSink().Clear();

    c.change(wallet);
    EXPECT_EQ(wallet.CoinsAmount(), c.expected);
    // The event carries the amount after clamping: 20 with -30 added announces {20, 0}. Setting 40
    // over 40 still announces {40, 40}.
    EXPECT_EQ(changes, (std::vector<std::pair<int32_t, int32_t>>{{c.start, c.expected}}));
    EXPECT_EQ(service.walletSaves, 1);
    EXPECT_EQ(Stored(), c.expected);
    EXPECT_EQ(game.LogSink().Contains(engine::LogLevel::Error, "Coins value tried to fall below 0"), c.error);
  }
}

TEST(GameLog, OnlyErrorsAreWritten) {
  GameHarness game;
  Services::Log::Log::Info("an information line");
  Services::Log::Log::Warning("a warning line");
  // Must be checked before the error below is logged, as that one does reach the sink.
  EXPECT_TRUE(game.LogSink().Lines().empty());
  Services::Log::Log::Error("an error line");
  EXPECT_EQ(game.Errors(), (std::vector<std::string>{"an error line"}));
}

}  // namespace
