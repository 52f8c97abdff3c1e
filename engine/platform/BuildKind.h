#pragma once
// Whether this is a release build or a test build (developer builds, tests). A setting, so tests
// can run either kind; the default follows the compiler's debug flag.
namespace engine::platform {

enum class BuildKind { Release, Test };

BuildKind CurrentBuildKind();
void SetBuildKind(BuildKind kind);
// Back to the compiled default.
void ResetBuildKind();
inline bool IsTestBuild() { return CurrentBuildKind() == BuildKind::Test; }

}  // namespace engine::platform
