/*
 * Keeps the infrastructure's asset and scene keys in one place; MainScene is the key that
 * LoadProgressState passes on to LoadLevelState.
 */
#pragma once

namespace _1CodeBase::Infrastructure {

struct InfrastructureAssetPath {
  static constexpr const char* GameBootstrap = "GameBootstrap";
  static constexpr const char* CoroutineRunnerPath = "Infrastructure/CoroutineRunner";
  static constexpr const char* LoadingCanvas = "LoadingCanvas";
  static constexpr const char* MainScene = "Main";
  static constexpr const char* UIRoot = "Infrastructure/----- UIROOT -----";
};

}  // namespace _1CodeBase::Infrastructure
