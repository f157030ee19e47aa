// The platform settings the game changes, and the values it sets them to.
#pragma once

namespace game {

// Screen-sleep timeout that keeps the screen awake (set by the splash at start-up).
inline constexpr int screen_never_sleeps = -1;
// Frames per second a level scene asks for; the animals' per-frame smoothing is tuned to it.
inline constexpr int level_frame_rate = 60;
// Global time scale of normal play; 0 stands the game still (pause, a bear's catch).
inline constexpr float normal_time_scale = 1.0f;
inline constexpr float stopped_time_scale = 0.0f;

}  // namespace game
