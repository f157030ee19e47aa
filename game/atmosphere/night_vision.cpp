#include "game/atmosphere/night_vision.hpp"

#include "engine/world/image_effect.hpp"

// Skeleton: the effect lands next.
namespace game {

void NightVision::on_start() {}
void NightVision::on_render_image(engine::RenderImage&) {}

}  // namespace game
