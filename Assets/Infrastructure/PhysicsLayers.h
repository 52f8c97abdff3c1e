#pragma once
// The game's own object layers and which of them meet.

namespace Assets::PhysicsLayers {

// The player's moving crowd: its members never touch one another.
inline constexpr int Crowd = 3;
// Parts a boss has lost: they stay in the scene but leave the fight.
inline constexpr int DestroyedBossPart = 6;

// Names the layers and sets the collision matrix (idempotent).
void Register();

}  // namespace Assets::PhysicsLayers
