/*
 * Makes the runner's object survive scene changes, but only when it has no parent.
 */
#include "1CodeBase/Infrastructure/CoroutineRunner.h"

#include "engine/core/Engine.h"

namespace _1CodeBase::Infrastructure {

void CoroutineRunner::OnWake() {
  if (!Object().Parent()) engine::KeepAcrossScenes(Object());
}

}  // namespace _1CodeBase::Infrastructure
