#pragma once
// Custom debug data that the editor tooling keeps while the game runs in it.
#include <map>
#include <string>

namespace Stellkit {

class ZPEditorUtils {
 public:
  static inline std::map<std::string, std::string> debugWindowCustomDatas;
};

}  // namespace Stellkit
