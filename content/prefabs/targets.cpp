/*
 * Lays out a shooting range along one line of fire. The point and yaw are turned once into a frame
 * of forward, right and facing, and the boards, the dummy's body and the wall are stood in the
 * world through it. Each then gets its mesh, a collider sized by the same constants that shaped
 * the mesh, and a component for the hits; the dummy's head is a part of its body and is linked
 * back to it.
 */
#include "content/prefabs/targets.hpp"

#include <cmath>
#include <string>

#include "content/art/art_object.hpp"
#include "content/art/mesh_kit.hpp"
#include "content/art/sounds.hpp"
#include "content/prefabs/bullet.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/shape_colliders.hpp"
#include "game/ballistics/bullet_hit.hpp"
#include "game/ballistics/hit_body.hpp"
#include "game/ballistics/hit_head.hpp"
#include "game/ballistics/hit_normal.hpp"

namespace content {

namespace {

using art::MeshPtr;

constexpr glm::vec3 board_size{1.2f, 1.2f, 0.1f};
constexpr float board_height = 1.5f;                // centre above the ground
// Needs an entry for each of target_board_distances, since one index reads both. The sides
// alternate so that, seen from the point, no board stands behind another: -5 at 50, but 6 at 90.
constexpr float board_side[] = {-5, 6, -3, 4};      // across the line of fire, one per board
constexpr glm::vec3 dummy_body{1.6f, 0.9f, 0.6f};   // along the range's right axis, up, along it
constexpr float dummy_body_height = 1.2f;
// The head's centre is 0.15 past the body's end and 0.1 above its top, about 0.18 from the edge,
// so a radius of 0.28 leaves no gap.
constexpr glm::vec3 dummy_head_at{0.95f, 0.55f, 0}; // from the body's centre
constexpr float dummy_head_radius = 0.28f;
constexpr glm::vec3 wall_size{40, 6, 1};

MeshPtr board_mesh() {
    return art::cached_mesh("target_board", [] {
        art::MeshBuilder b("target_board");
        b.paint({0.85f, 0.8f, 0.7f});
        b.box(board_size);
        b.paint({0.75f, 0.1f, 0.08f});
        b.box({0.4f, 0.4f, 0.02f}, art::at({0, 0, -board_size.z / 2 - 0.01f}));
        b.paint({0.35f, 0.25f, 0.15f});
        // The post runs from the board's centre down by board_height, which is exactly to the
        // ground.
        b.box({0.1f, board_height, 0.1f}, art::at({0, -board_height / 2, board_size.z}));
        return b.take();
    });
}

MeshPtr dummy_body_mesh() {
    return art::cached_mesh("stag_dummy_body", [] {
        art::MeshBuilder b("stag_dummy_body");
        b.paint({0.55f, 0.38f, 0.22f});
        b.box(dummy_body);
        b.paint({0.4f, 0.28f, 0.16f});
        for (float x : {-0.6f, 0.6f})
            for (float z : {-0.2f, 0.2f})
                b.box({0.12f, dummy_body_height - dummy_body.y / 2, 0.12f},
                      art::at({x, -(dummy_body_height + dummy_body.y / 2) / 2, z}));
        return b.take();
    });
}

MeshPtr dummy_head_mesh() {
    return art::cached_mesh("stag_dummy_head", [] {
        art::MeshBuilder b("stag_dummy_head");
        b.paint({0.6f, 0.42f, 0.25f});
        b.ellipsoid(glm::vec3(dummy_head_radius), 8, 5);
        return b.take();
    });
}

MeshPtr wall_mesh() {
    return art::cached_mesh("bullet_wall", [] {
        art::MeshBuilder b("bullet_wall");
        b.paint({0.45f, 0.42f, 0.38f});
        b.box(wall_size);
        return b.take();
    });
}

// Places an object of the row: `side` across and `ahead` along the line of fire, `up` high.
struct Row {
    glm::vec3 point, forward, right;
    glm::quat facing;  // turned to face the point

    // With the point at the origin and yaw 0, side 6, ahead 90 and up 1.5 give (6, 1.5, 90). `up`
    // is where the object's centre goes, counted from the point's height.
    engine::SceneObject& place(engine::Scene& scene, std::string name, float side, float ahead, float up) const {
        engine::SceneObject& o = scene.create(std::move(name));
        o.transform().set_position(point + right * side + forward * ahead + glm::vec3(0, up, 0));
        o.transform().set_rotation(facing);
        return o;
    }
};

// Works for any receiver with ParticleHit and Sounds; returns it so that the caller can set fields
// only that type has, as the head does with RootObject.
template <class Receiver>
Receiver& answer_shots(engine::SceneObject& o, ImpactLook look, const char* sound) {
    auto& receiver = o.add_component<Receiver>();
    receiver.ParticleHit = impact_effect(look);
    receiver.Sounds = {art::sound(sound)};
    return receiver;
}

void add_boards(engine::Scene& scene, const Row& row) {
    for (std::size_t i = 0; i < std::size(target_board_distances); ++i) {
        const float d = target_board_distances[i];
        engine::SceneObject& board =
            row.place(scene, "Target" + std::to_string(static_cast<int>(d)), board_side[i], d, board_height);
        art::show_mesh(board, board_mesh());
        // Covers the board alone; the post lies outside the collider.
        board.add_component<engine::BoxCollider>().set_size(board_size);
        answer_shots<game::Hit_Normal>(board, ImpactLook::wood, "impact_wood");
    }
}

void add_stag_dummy(engine::Scene& scene, const Row& row) {
    engine::SceneObject& body = row.place(scene, "StagTarget", 0, stag_dummy_distance, dummy_body_height);
    art::show_mesh(body, dummy_body_mesh());
    body.add_component<engine::BoxCollider>().set_size(dummy_body);
    answer_shots<game::Hit_Body>(body, ImpactLook::flesh, "impact_flesh");
    // The head bears the stag's name too: the animals compare names, whichever collider was hit.
    engine::SceneObject& head = art::add_part(body, "StagTarget", dummy_head_mesh(), dummy_head_at);
    head.add_component<engine::SphereCollider>().set_radius(dummy_head_radius);
    answer_shots<game::Hit_Head>(head, ImpactLook::flesh, "impact_flesh").RootObject = &body;
}

void add_wall(engine::Scene& scene, const Row& row) {
    // Half the wall's height as `up` rests its foot at the point's level.
    engine::SceneObject& wall = row.place(scene, "BulletHitWall", 0, bullet_wall_distance, wall_size.y / 2);
    art::show_mesh(wall, wall_mesh());
    wall.add_component<engine::BoxCollider>().set_size(wall_size);
    wall.add_component<game::BulletHit>();
}

}  // namespace

void add_target_row(engine::Scene& scene, const glm::vec3& point, float yaw_degrees) {
    const float yaw = glm::radians(yaw_degrees);
    const glm::vec3 forward{std::sin(yaw), 0, std::cos(yaw)};
    // Right is forward turned a quarter in the ground plane: yaw 90 gives forward (1, 0, 0) and
    // right (0, 0, -1). The added half turn points local +z back at the point, so local +x runs
    // against `right`.
    const Row row{point, forward, {std::cos(yaw), 0, -std::sin(yaw)},
                  glm::angleAxis(yaw + glm::pi<float>(), glm::vec3(0, 1, 0))};
    add_boards(scene, row);
    add_stag_dummy(scene, row);
    add_wall(scene, row);
}

}  // namespace content
