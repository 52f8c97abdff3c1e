#pragma once
namespace Stellkit {

class ZPBootstrapper {
 public:
  // Runs once before the first scene loads: makes the persistent SDK root from its template,
  // unless a live root exists.
  static void ExecuteZPManager();
};

}  // namespace Stellkit
