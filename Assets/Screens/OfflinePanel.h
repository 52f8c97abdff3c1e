#pragma once
// The game scene's offline notice: a card asking the player to turn the network on, shown exactly
// while the device has none. It only informs: touches pass through it to the game.
namespace engine {
class Scene;
}

namespace Assets::Screens {

void BuildOfflinePanel(engine::Scene& scene);

}  // namespace Assets::Screens
