#pragma once
// Small enums shared by tweens and sequences.
namespace engine {

// How a loop after the first one plays: from the start again, back towards the start (every
// second loop), or on from where the previous one ended.
enum class LoopType { Restart, Yoyo, Incremental };

// Rotation tweens: Fast takes the shortest way to the end angles (each axis within 180
// degrees); FastBeyond360 turns the full difference (0 to 720 turns twice); the axis-add modes
// turn by the given angles about the world or the local axes, on top of the start rotation.
enum class RotateMode { Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd };

}  // namespace engine
