// The rifle's two sights: the hip crosshair, drawn at its own pixel size in the
// middle of the screen, and the scope overlay, stretched over the whole screen
// while the scope is up.
#pragma once

#include "content/art/gui_raster.hpp"

namespace content::art {

inline constexpr int crosshair_size = 64;  // pixels, square
inline constexpr int scope_size = 1024;    // pixels, square
inline constexpr float wide_screen = 16.0f / 9.0f;

// Four thin lines with a gap around a dot, light with a dark edge so it reads on sky
// and grass; fills a square raster.
void paint_hip_crosshair(Raster& r);
// Black outside the round lens, a darker rim at the lens edge, and a fine mil-dot
// reticle with a clear centre, over a square raster. The overlay is stretched over a
// screen `screen_aspect` wide for each unit of height, so the lens is painted narrower
// by that much and comes out round on such a screen.
void paint_scope_overlay(Raster& r, float screen_aspect);

}  // namespace content::art
