/*
 * Holds the build kind in one atomic that starts at the kind NDEBUG selects, so threads can read
 * or replace it without a lock.
 */
#include "engine/platform/BuildKind.h"

#include <atomic>

namespace engine::platform {
namespace {

constexpr BuildKind kCompiled =
#ifdef NDEBUG
    BuildKind::Release;
#else
    BuildKind::Test;
#endif

std::atomic<BuildKind> g_kind{kCompiled};

}  // namespace

BuildKind CurrentBuildKind() { return g_kind.load(); }
void SetBuildKind(BuildKind kind) { g_kind = kind; }
void ResetBuildKind() { g_kind = kCompiled; }

}  // namespace engine::platform
