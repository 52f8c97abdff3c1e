#pragma once
#include <string>

namespace Assets {

// Registers one configuration asset from its JSON text as a built-in resource. The path decides
// the type ("StaticData/FinishConfig", "StaticData/Enemies/..."). The text is parsed on the first
// load; malformed JSON or a bad field is logged as an error naming the file and the field, and the
// asset then counts as missing. A path that holds no configuration type is logged and skipped.
void RegisterStaticDataAsset(const std::string& path, std::string json);

}  // namespace Assets
