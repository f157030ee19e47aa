#include "content/scenes/test_range.hpp"

#include "content/prefabs/bullet.hpp"
#include "content/prefabs/level_base.hpp"
#include "content/prefabs/player_rig.hpp"
#include "content/prefabs/targets.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/terrain_collider.hpp"
#include "engine/world/light.hpp"
#include "engine/world/terrain.hpp"

namespace content {

namespace {
constexpr float field_side = 400;  // metres, centred on the player
}  // namespace

void build_test_range(engine::Scene& scene) {
    // Flat ground: the terrain's heights are all 0.
    engine::SceneObject& ground = scene.create("Terrain");
    ground.transform().set_position({-field_side / 2, 0, -field_side / 2});
    ground.add_component<engine::Terrain>().set_size({field_side, field_side});
    ground.add_component<engine::TerrainCollider>();

    // The rig stands at the origin with the range in front of it, along +z; its view camera is
    // the scene's main camera.
    add_player_rig(scene, {0, 0, 0}, {bullet_template(), spent_case_template()});
    add_target_row(scene, {0, 0, 0});

    engine::SceneObject& sun = scene.create("Directional Light");
    sun.transform().set_euler_angles({50, -30, 0});
    sun.add_component<engine::Light>();

    add_level_base(scene);
}

}  // namespace content
