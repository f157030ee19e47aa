// Small scene pieces shared by the physics tests: boxes, terrains and a component
// that writes down the physics callbacks it hears.
#pragma once

#include <string>
#include <vector>

#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/shape_colliders.hpp"
#include "engine/physics/terrain_collider.hpp"
#include "engine/world/terrain.hpp"
#include "tests/support/world_fixture.hpp"

namespace physics_test {

inline engine::SceneObject& box(engine::Scene& scene, std::string name, glm::vec3 position,
                                glm::vec3 size = glm::vec3(1.0f)) {
    engine::SceneObject& o = scene.create(std::move(name));
    o.transform().set_position(position);
    o.add_component<engine::BoxCollider>().set_size(size);
    return o;
}

// A terrain with its collider; heights[row * resolution + column].
inline engine::SceneObject& terrain(engine::Scene& scene, glm::vec3 corner, glm::vec2 size, int resolution,
                                    std::vector<float> heights) {
    engine::SceneObject& o = scene.create("Terrain");
    o.transform().set_position(corner);
    auto& t = o.add_component<engine::Terrain>();
    t.set_size(size);
    t.set_heights(resolution, std::move(heights));
    o.add_component<engine::TerrainCollider>();
    return o;
}

// A flat ground at height 0 spanning -500..500 in x and z.
inline engine::SceneObject& flat_ground(engine::Scene& scene) {
    return terrain(scene, {-500, 0, -500}, {1000, 1000}, 2, {0, 0, 0, 0});
}

// Writes down every physics callback its object hears, as "enter Wall", "contact Floor".
struct Listener : engine::Component {
    std::vector<std::string> heard;
    std::vector<engine::Contact> contacts;
    void on_trigger_enter(engine::Collider& other) override { heard.push_back("enter " + other.object().name); }
    void on_trigger_exit(engine::Collider& other) override { heard.push_back("exit " + other.object().name); }
    void on_contact(const engine::Contact& contact) override {
        heard.push_back("contact " + contact.other_object->name);
        contacts.push_back(contact);
    }
};

class PhysicsTest : public test_support::WorldTest {
protected:
    PhysicsTest() {
        // One physics step per frame, so that tests count steps in frames.
        world.frame_time = world.runtime.time.fixed_delta_time;
    }
    engine::PhysicsWorld& physics() { return engine::PhysicsWorld::of(world.runtime); }
    float step_time() const { return world.runtime.time.fixed_delta_time; }
};

}  // namespace physics_test
