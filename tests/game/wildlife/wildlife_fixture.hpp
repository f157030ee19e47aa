// A small hunting ground for the animal behaviours: a terrain, a stand-in
// player, and animals built from the game's prefabs, with the mission state an
// animal reads set as a running level would have it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/prefabs/animals.hpp"
#include "engine/core/runtime.hpp"
#include "engine/world/terrain.hpp"
#include "game/level/mission_state.hpp"
#include "game/ballistics/hit_body.hpp"
#include "game/ballistics/hit_head.hpp"
#include "game/level/dragon_counter.hpp"
#include "game/level/gui_controller.hpp"
#include "game/level/player_health.hpp"
#include "game/player/fps_input_controller.hpp"
#include "game/wildlife/waypoint_animal.hpp"
#include "tests/support/world_fixture.hpp"

namespace test_support {

class WildlifeTest : public WorldTest {
protected:
    using Prefab = content::AnimalPrefab;

    void SetUp() override {
        game::mission::reset();
        game::GUI_Controller::gameover = false;  // the level runs
    }
    void TearDown() override { game::mission::reset(); }

    // Heights of the ground at (x, z); flat at 0 unless a test says otherwise.
    std::function<float(float, float)> ground = [](float, float) { return 0.0f; };
    // The ground is 200 units square, centred on the origin; the player stands at `player_at`.
    glm::vec3 player_at{0, 0, -100};

    // Builds the ground, the player and the animals `place` adds, then runs the first frame
    // (every component starts).
    void build(const std::function<void(engine::Scene&)>& place) {
        world.build([&](engine::Scene& scene) {
            engine::SceneObject& terrain = scene.create("Terrain");
            terrain.transform().set_position({-ground_side / 2, 0, -ground_side / 2});
            auto& t = terrain.add_component<engine::Terrain>();
            t.set_size({ground_side, ground_side});
            std::vector<float> heights;
            for (int row = 0; row < ground_samples; ++row)
                for (int column = 0; column < ground_samples; ++column)
                    heights.push_back(ground(-ground_side / 2 + static_cast<float>(column) * cell(),
                                             -ground_side / 2 + static_cast<float>(row) * cell()));
            t.set_heights(ground_samples, std::move(heights));
            player = &scene.create("Player");
            player->transform().set_position(player_at);
            place(scene);
        });
        world.step();
    }

    // A place named `name` at `at`, walking a square of `side` units that starts where it stands,
    // with `alarm_points` for its alarm route.
    content::AnimalPlace square(const std::string& name, glm::vec3 at, float side = 12,
                                std::vector<glm::vec3> alarm_points = {}) {
        return {.name = name,
                .position = at,
                .waypoints = {at, at + glm::vec3(side, 0, 0), at + glm::vec3(side, 0, side), at + glm::vec3(0, 0, side)},
                .alarm_points = std::move(alarm_points),
                .player = player};
    }
    engine::SceneObject& add(engine::Scene& scene, Prefab prefab, const content::AnimalPlace& place) {
        return *content::add_animal(scene, prefab, place).animal;
    }

    template <class T = game::WaypointAnimal>
    T& behaviour(std::string_view name) {
        T* found = world.scene().find(name)->get_component<T>();
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    glm::vec3 position(std::string_view name) { return world.scene().find(name)->transform().position(); }

    float dt() const { return world.frame_time; }

    engine::SceneObject* player = nullptr;

private:
    static constexpr float ground_side = 200;
    static constexpr int ground_samples = 41;
    static constexpr float cell() { return ground_side / (ground_samples - 1); }
};

}  // namespace test_support
