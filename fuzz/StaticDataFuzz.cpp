// A configuration asset of any text beside the shipped ones, loaded as the game's static-data
// service loads them. The first byte picks the asset's path; the rest is its JSON.
#include <string>

#include "1CodeBase/StaticData/StaticDataService.h"
#include "Assets/Assets.h"
#include "Assets/StaticData/StaticDataAssets.h"
#include "FuzzSupport.h"
#include "engine/assets/Resources.h"

namespace {

using _1CodeBase::StaticData::StaticDataService;

// The singles replace a shipped asset; a book or an enemy joins its folder.
const std::string kPaths[] = {StaticDataService::PlayerConfigPath,
                              StaticDataService::IncomeConfigPath,
                              StaticDataService::DailyCalendarConfigPath,
                              StaticDataService::MetaLayerConfigPath,
                              StaticDataService::FinishConfigPath,
                              StaticDataService::MergeTableConfigPath,
                              std::string(StaticDataService::EnchantmentBooksDataPath) + "/EnchantmentBook_Fuzz",
                              std::string(StaticDataService::EnemiesDataPath) + "/Enemy_Fuzz"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)fuzz::DataDirectory();
  if (size == 0) return 0;
  const std::string& path = kPaths[data[0] % std::size(kPaths)];
  engine::Resources::Clear();
  Assets::RegisterStaticData();
  Assets::RegisterStaticDataAsset(path, std::string(fuzz::AsText(data + 1, size - 1)));
  StaticDataService service;
  // Every asset the service kept holds values its consumers can use.
  for (const auto& [level, book] : service.EnchantmentBookConfigs())
    if (!book || book->Level != level || book->LevelsToUnlock < 1) fuzz::Fail("a book the service kept is unusable");
  if (const auto* finish = service.FinishConfig(); finish && (finish->RowsHealth.empty() || finish->RowsCoins.empty()))
    fuzz::Fail("a finish configuration without rows was kept");
  if (const auto* table = service.MergeTableConfig(); table && table->NextLevelThreshold.empty())
    fuzz::Fail("a merge table configuration without thresholds was kept");
  return 0;
}
