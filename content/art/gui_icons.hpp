// Small pictograms painted into the interface's pictures: the cash coin, the
// heart of the health display, the clock of the time left, the target of the
// kill count, a padlock, an upward arrow, the marks of the two touch buttons
// and the night-vision goggles. Each is drawn centred on a point and fits a
// square of `size` pixels.
#pragma once

#include <glm/glm.hpp>

#include "content/art/gui_raster.hpp"

namespace content::art {

void draw_coin(Raster& r, glm::vec2 center, float size);
void draw_heart(Raster& r, glm::vec2 center, float size);
void draw_clock(Raster& r, glm::vec2 center, float size);
void draw_target(Raster& r, glm::vec2 center, float size);
void draw_padlock(Raster& r, glm::vec2 center, float size);
void draw_up_arrow(Raster& r, glm::vec2 center, float size, engine::Color color);
// A reticle in a ring: the mark of the fire button.
void draw_reticle_mark(Raster& r, glm::vec2 center, float size, engine::Color color);
// A magnifying glass with a "+": the mark of the zoom button.
void draw_zoom_mark(Raster& r, glm::vec2 center, float size, engine::Color color);
// Night-vision goggles seen from the front, two green lenses on a strap: the mark of the
// night-vision button.
void draw_goggles_mark(Raster& r, glm::vec2 center, float size, engine::Color color);

}  // namespace content::art
