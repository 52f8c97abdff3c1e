// "Player" until the crowd's own template arrives: the composition component with its books,
// crowd and crosshair, each on an object of its own.
#include "1CodeBase/GameLogic/PlayerLogic/Player.h"
#include "1CodeBase/Infrastructure/AssetManagement/AssetAddress.h"
#include "Assets/Assets.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/ObjectTemplate.h"

namespace Assets {

namespace {
std::shared_ptr<engine::Asset> PlayerStandIn() {
  using namespace _1CodeBase::GameLogic;
  auto root = std::make_unique<engine::SceneObject>("Player");
  auto& player = root->AddComponent<PlayerLogic::Player>();
  player.EnchantmentBooks = &root->CreateChild("EnchantmentBooks").AddComponent<EnchantmentBooksLogic::EnchantmentBooks>();
  player.PlayerWeapons = &root->CreateChild("PlayerWeapons").AddComponent<PlayerLogic::PlayerWeapons>();
  player.FinishCrosshair = &root->CreateChild("FinishCrosshair").AddComponent<PlayerLogic::FinishCrosshair>();
  return std::make_shared<engine::ObjectTemplate>(std::move(root));
}
}  // namespace

void RegisterPlayerStandIn() {
  engine::AssetCatalogue::Instance().RegisterTyped(_1CodeBase::Infrastructure::AssetManagement::AssetAddress::PlayerPath,
                                                   typeid(engine::ObjectTemplate), PlayerStandIn, {});
}

}  // namespace Assets
