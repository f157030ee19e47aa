// Shots in small test scenes: the game's own bullet template fired from a
// point, with boxes, receivers, terrain and the action camera's preset placed
// around it, and what the shot left behind read back.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/prefabs/bullet.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/runtime.hpp"
#include "engine/physics/shape_colliders.hpp"
#include "engine/physics/terrain_collider.hpp"
#include "engine/world/terrain.hpp"
#include "game/level/mission_state.hpp"
#include "game/ballistics/as_action_camera.hpp"
#include "game/ballistics/as_action_preset.hpp"
#include "game/ballistics/as_bullet.hpp"
#include "game/ballistics/as_bullet_hiter.hpp"
#include "game/ballistics/bullet_hit.hpp"
#include "game/ballistics/hit_body.hpp"
#include "game/player/fps_input_controller.hpp"
#include "tests/support/world_fixture.hpp"

namespace test_support {

// A receiver that remembers every hit it was told of.
class Recorder : public game::AS_BulletHiter {
public:
    std::vector<engine::RayHit> hits;
    void OnHit(const engine::RayHit& hit, game::AS_Bullet&) override { hits.push_back(hit); }
};

// A preset that writes down the calls a bullet makes, by name.
class PresetLog : public game::AS_ActionPreset {
public:
    std::vector<std::string> calls;
    void Shoot(engine::SceneObject&) override { calls.push_back("Shoot"); }
    void FirstDetected(engine::SceneObject&, engine::SceneObject&, game::AS_BulletHiter&) override {
        calls.push_back("FirstDetected");
    }
    void TargetDetected(engine::SceneObject&, engine::SceneObject&, game::AS_BulletHiter&) override {
        calls.push_back("TargetDetected");
    }
    void TargetHited(engine::SceneObject&, engine::SceneObject&, game::AS_BulletHiter&) override {
        calls.push_back("TargetHited");
    }
    void OnBulletDestroy() override { calls.push_back("OnBulletDestroy"); }
};

// Names a parameterised case after its table row's `name`.
inline constexpr auto case_name = [](const auto& param_info) { return std::string(param_info.param.name); };

// Where shots start, and straight ahead of it.
inline constexpr glm::vec3 muzzle{0, 1.5f, 0};
inline constexpr glm::vec3 ahead{0, 0, 1};

class ShotTest : public WorldTest {
protected:
    void SetUp() override {
        game::mission::reset();
    }

    // Builds the scene with `place`, which puts things in it.
    void range(const std::function<void(engine::Scene&)>& place) { world.build(place); }

    // A box collider centred at `centre`.
    static engine::SceneObject& box(engine::Scene& scene, std::string name, const glm::vec3& centre,
                                    const glm::vec3& size = {2, 2, 0.2f}) {
        engine::SceneObject& o = scene.create(std::move(name));
        o.transform().set_position(centre);
        o.add_component<engine::BoxCollider>().set_size(size);
        return o;
    }
    // A thin board across the line of fire whose near face is `distance` ahead of the muzzle.
    static engine::SceneObject& board(engine::Scene& scene, std::string name, float distance) {
        return box(scene, std::move(name), muzzle + ahead * (distance + 0.1f));
    }
    // A board that records the hits it takes.
    static Recorder& target(engine::Scene& scene, std::string name, float distance) {
        return board(scene, std::move(name), distance).add_component<Recorder>();
    }
    // Ground rising 1 unit in 2 along +z, from height 0 at z = 0, 200 units square.
    static engine::Terrain& slope(engine::Scene& scene) {
        engine::SceneObject& ground = scene.create("Terrain");
        ground.transform().set_position({-100, 0, 0});
        auto& terrain = ground.add_component<engine::Terrain>();
        terrain.set_size({200, 200});
        terrain.set_heights(2, {0, 0, 100, 100});
        ground.add_component<engine::TerrainCollider>();
        return terrain;
    }
    // An action camera whose only preset records the calls.
    static PresetLog& action_camera(engine::Scene& scene) {
        engine::SceneObject& o = scene.create("ActionCamera");
        auto& camera = o.add_component<game::AS_ActionCamera>();
        auto& preset = o.add_component<PresetLog>();
        camera.ActionPresets.emplace_back(preset);
        return preset;
    }

    // Fires the game's bullet from `from` along `direction`; `tune` sets its fields before the
    // shot is taken (in the next frame). Steps no frame.
    game::AS_Bullet& fire(const glm::vec3& from = muzzle, const glm::vec3& direction = ahead,
                          const std::function<void(game::AS_Bullet&)>& tune = {}) {
        const glm::quat facing = glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0, 1, 0));
        engine::SceneObject& o = world.scene().spawn(content::bullet_template(), "Bullet", from, facing);
        auto& bullet = *o.get_component<game::AS_Bullet>();
        last_shot_ = o;
        if (tune) tune(bullet);
        return bullet;
    }

    // Steps until the last bullet fired has gone (at most `seconds`); false when it still flies.
    bool fly_out(float seconds = 3.5f) {
        for (float t = 0; t < seconds && flying(); t += world.frame_time) world.step();
        return !flying();
    }
    bool flying() const { return static_cast<bool>(last_shot_); }

    std::vector<engine::SceneObject*> named(std::string_view name) {
        std::vector<engine::SceneObject*> found;
        for (const auto& o : world.runtime.scene().objects())
            if (!o->destroyed() && o->name == name) found.push_back(o.get());
        return found;
    }
    // Impact effects standing in the scene.
    std::size_t effects() { return named("ParticleHit").size(); }
    static int misses() { return game::FPSInputController::firecount; }

    engine::PlayLog& plays() { return engine::AudioSystem::of(world.runtime).play_log(); }

private:
    engine::Ref<engine::SceneObject> last_shot_;
};

}  // namespace test_support
