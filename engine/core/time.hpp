// Game time: scaled and unscaled clocks, the global time scale, the fixed
// physics step and the frame counter. Seconds throughout.
#pragma once

#include <cstdint>

namespace engine {

struct Time {
    float time = 0;             // scaled game time since the start
    float unscaled_time = 0;    // real time since the start
    float delta_time = 0;       // this frame's scaled time (the fixed step inside physics steps)
    float unscaled_delta_time = 0;
    float time_scale = 1;       // 0 pauses; the action camera eases it down to ~0.05
    float fixed_delta_time = 0.02f;  // physics step in scaled seconds; <= 0 runs no step
    float maximum_delta_time = 1.0f / 3.0f;  // a frame-time spike is clamped to this
    int target_frame_rate = -1;  // frames per second the window loop aims at; -1: vsync only
    std::int64_t frame_count = 0;
};

}  // namespace engine
