#pragma once

namespace _1CodeBase::Data {

// Which first-time tutorials were shown.
struct TutorialsData {
  static constexpr const char* FILE = "gameData/tutorialsData.es3";

  bool MergeTutorialShown = false;
  // Stored as "MovementTutorialWasShown".
  bool MovementTutorialShown = false;
  bool FinishTutorialShown = false;
};

}  // namespace _1CodeBase::Data
