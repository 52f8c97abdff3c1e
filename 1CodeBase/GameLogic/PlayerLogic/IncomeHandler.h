#pragma once

namespace _1CodeBase::Services::StaticData {
class IStaticDataService;
}

namespace _1CodeBase::GameLogic::PlayerLogic {

class Wallet;

// Where the coins earned in a run reach the wallet; its rules come with the crowd.
class IncomeHandler {
 public:
  IncomeHandler(Wallet& wallet, Services::StaticData::IStaticDataService& staticDataService)
      : _wallet(wallet), _staticDataService(staticDataService) {}
  IncomeHandler(const IncomeHandler&) = delete;
  IncomeHandler& operator=(const IncomeHandler&) = delete;

 private:
  [[maybe_unused]] Wallet& _wallet;
  [[maybe_unused]] Services::StaticData::IStaticDataService& _staticDataService;
};

}  // namespace _1CodeBase::GameLogic::PlayerLogic
