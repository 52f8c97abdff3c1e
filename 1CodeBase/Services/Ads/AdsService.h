#pragma once
#include "1CodeBase/Services/Ads/IAdsService.h"

namespace _1CodeBase::Infrastructure::Factories {
class IGameFactory;
}

namespace _1CodeBase::Services::Ads {

class AdsService : public IAdsService {
 public:
  void Initialize(Infrastructure::Factories::IGameFactory& gameFactory) { _gameFactory = &gameFactory; }

 private:
  Infrastructure::Factories::IGameFactory* _gameFactory = nullptr;
};

}  // namespace _1CodeBase::Services::Ads
