// "MetaLayer" until the cages' own template arrives. Saved inactive: the meta-layer state shows it.
#include "1CodeBase/GameLogic/MetaLayerLogic/MetaLayer.h"
#include "1CodeBase/Infrastructure/AssetManagement/AssetAddress.h"
#include "Assets/Assets.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/ObjectTemplate.h"

namespace Assets {

namespace {
std::shared_ptr<engine::Asset> MetaLayerStandIn() {
  auto root = std::make_unique<engine::SceneObject>("MetaLayer");
  root->AddComponent<_1CodeBase::GameLogic::MetaLayerLogic::MetaLayer>();
  root->SetActive(false);
  return std::make_shared<engine::ObjectTemplate>(std::move(root));
}
}  // namespace

void RegisterMetaLayerStandIn() {
  engine::AssetCatalogue::Instance().RegisterTyped(
      _1CodeBase::Infrastructure::AssetManagement::AssetAddress::MetaLayerPath, typeid(engine::ObjectTemplate),
      MetaLayerStandIn, {});
}

}  // namespace Assets
