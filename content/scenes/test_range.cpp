#include "content/scenes/test_range.hpp"

#include "content/prefabs/level_base.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/terrain_collider.hpp"
#include "engine/world/camera.hpp"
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

    engine::SceneObject& camera = scene.create("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().set_position({0, 1.7f, 0});
    camera.add_component<engine::Camera>();

    engine::SceneObject& sun = scene.create("Directional Light");
    sun.transform().set_euler_angles({50, -30, 0});
    sun.add_component<engine::Light>();

    add_level_base(scene);
}

}  // namespace content
