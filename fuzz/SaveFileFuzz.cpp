// A save file of any bytes, read by the engine's reader and by every record loader of the game.
// Promises checked besides "no crash": a record the reader accepts encodes back to the same bytes,
// and whatever a loader accepted the game saves into a file it reads back into the same record
// (saved again, the files come out the same).
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "1CodeBase/GameLogic/PlayerLogic/Wallet.h"
#include "1CodeBase/Services/SaveLoad/SaveLoadService.h"
#include "FuzzSupport.h"
#include "engine/storage/SaveErrors.h"
#include "engine/storage/SaveFile.h"
#include "engine/storage/SaveRecord.h"

namespace {

using _1CodeBase::Services::SaveLoad::SaveLoadService;
namespace Data = _1CodeBase::Data;

constexpr const char* kRecordFiles[] = {
    Data::WalletData::FILE,       Data::MergeTableData::FILE,    Data::LevelManagerData::FILE,
    Data::FinishRecordData::FILE, Data::DailyCalendarData::FILE, Data::SettingsData::FILE,
    Data::TutorialsData::FILE,    Data::EnchantmentBooksData::FILE, Data::MetaLayerData::FILE};
constexpr const char* kLoose = "fuzz/record.es3";

void ReadAlone(std::string_view bytes) {
  try {
    const engine::SaveRecord record = engine::SaveRecord::Decode(bytes, kLoose);
    if (record.Encode(kLoose) != bytes) fuzz::Fail("an accepted record does not encode back to its bytes");
  } catch (const engine::SaveFileDamaged&) {
  }
}

// The file API on the same bytes: the checks, and a write that keeps the other keys.
void ReadThroughFiles(std::string_view bytes) {
  fuzz::WriteFile(fuzz::DataDirectory() / kLoose, bytes);
  try {
    const auto keys = engine::SaveFile::Keys(kLoose);
    for (const std::string& key : keys) (void)engine::SaveFile::ReadAny(key, kLoose);
    (void)engine::SaveFile::HasKey("MoneyAmount", kLoose);
    engine::SaveFile::Write<int32_t>("FuzzKey", 7, kLoose);
    const auto after = engine::SaveFile::Keys(kLoose);
    for (const std::string& key : keys)
      if (!engine::SaveFile::HasKey(key, kLoose)) fuzz::Fail("a write lost key " + key);
    if (engine::SaveFile::Read<int32_t>("FuzzKey", kLoose) != 7) fuzz::Fail("a written key reads back otherwise");
  } catch (const engine::SaveFileDamaged&) {
  }
}

void SaveAll(SaveLoadService& s) {
  _1CodeBase::GameLogic::PlayerLogic::Wallet wallet(s);  // saves the balance it took
  s.SaveMergeTableData(s.MergeTableData());
  s.SaveMetaLayerData(s.MetaLayerData());
  s.SaveLevelManagerData(s.LevelManagerData());
  s.SaveFinishRecordData(s.FinishRecordData());
  s.SaveDailyCalendarData(s.DailyCalendarData());
  s.SaveSettingsData(s.SettingsData());
  s.SaveTutorialData(s.TutorialsData());
  s.SaveEnchantmentBooksData(s.EnchantmentBooksData());
}

std::vector<std::string> Files() {
  std::vector<std::string> out;
  for (const char* file : kRecordFiles) {
    std::stringstream text;
    text << std::ifstream(fuzz::DataDirectory() / file, std::ios::binary).rdbuf();
    out.push_back(text.str());
  }
  return out;
}

int LoadAll(SaveLoadService& s) {
  return s.LoadWalletData() + s.LoadMergeTableData() + s.LoadLevelManagerData() + s.LoadFinishRecordData() +
         s.LoadDailyCalendarData() + s.LoadSettingsData() + s.LoadTutorialsData() + s.LoadEnchantmentBooksData() +
         s.LoadMetaLayerData();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path& dir = fuzz::DataDirectory();
  const std::string_view bytes = fuzz::AsText(data, size);
  ReadAlone(bytes);
  ReadThroughFiles(bytes);

  for (const char* file : kRecordFiles) fuzz::WriteFile(dir / file, bytes);
  SaveLoadService first;
  {
    // Damage is a warning; an error means a loader failed otherwise, which the service would take
    // for a file it cannot read.
    fuzz::LogCapture log;
    first.PrepareSaveFiles();
    LoadAll(first);
    for (const auto& line : log.Sink().Lines())
      if (line.level == engine::LogLevel::Error) fuzz::Fail("a loader failed: " + line.text);
  }
  SaveAll(first);
  const std::vector<std::string> saved = Files();

  fuzz::LogCapture log;
  SaveLoadService second;
  const int loaded = LoadAll(second);
  if (loaded != static_cast<int>(std::size(kRecordFiles)) || !log.Sink().Lines().empty())
    fuzz::Fail("the game cannot read back what it saved: " +
               (log.Sink().Lines().empty() ? std::to_string(loaded) + " records loaded" : log.Sink().Lines()[0].text));
  SaveAll(second);
  const std::vector<std::string> again = Files();
  for (std::size_t i = 0; i < saved.size(); ++i)
    if (again[i] != saved[i]) fuzz::Fail(std::string(kRecordFiles[i]) + " does not read back as it was saved");
  return 0;
}
