// A shooting range for trying the rifles: target boards at 50 to 180 units, a
// life-size stag dummy whose body and head answer shots apart, and behind them
// all a wall that stops every bullet.
#pragma once

#include <glm/glm.hpp>

namespace engine {
class Scene;
}

namespace content {

// Distances in front of the range's point, world units.
inline constexpr float target_board_distances[] = {50, 90, 130, 180};
inline constexpr float stag_dummy_distance = 70;
inline constexpr float bullet_wall_distance = 195;

// Builds the row in front of `point`, on level ground at the point's height, facing it from
// `yaw_degrees` (0: along +z). The boards are "Target50" … "Target180" (Hit_Normal), the dummy
// "StagTarget" (Hit_Body on its body, Hit_Head on its head, both objects bearing that name),
// the wall "BulletHitWall" (BulletHit).
void add_target_row(engine::Scene& scene, const glm::vec3& point, float yaw_degrees = 0);

}  // namespace content
