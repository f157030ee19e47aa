// Scenes for the player's tests: a bare rifle on a look controller with clips
// of known lengths, and the game's own player rig on flat ground. Both count
// the bullets their rifles spawn, and both start with the level running (no
// panel up), "FX" on and rifle 1 chosen.
#pragma once

#include <memory>

#include "content/prefabs/player_rig.hpp"
#include "engine/core/runtime.hpp"
#include "engine/physics/shape_colliders.hpp"
#include "engine/world/animation.hpp"
#include "engine/world/camera.hpp"
#include "engine/world/character_motor.hpp"
#include "game/level/mission_state.hpp"
#include "game/level/gui_controller.hpp"
#include "game/player/fps_controller.hpp"
#include "game/player/gun.hpp"
#include "game/player/gun_handdle.hpp"
#include "game/state/progress_keys.hpp"
#include "tests/support/world_fixture.hpp"

namespace test_support {

class PlayerTest : public WorldTest {
protected:
    // Clip lengths of the bare rifle, seconds.
    static constexpr float shoot_seconds = 0.3f, bolt_seconds = 1.0f, reload_seconds = 1.0f;

    void SetUp() override {
        game::mission::reset();
        game::GUI_Controller::gameover = false;  // the level runs
        store().set(game::keys::FX, 1);
        store().set(game::keys::Gun, 1);
    }

    engine::SettingsStore& store() { return world.runtime.store(); }
    float now() const { return world.runtime.time.time; }

    // A flat floor at height 0 for the motor to stand on.
    static void add_ground(engine::Scene& scene) {
        engine::SceneObject& ground = scene.create("Ground");
        ground.transform().set_position({0, -0.5f, 0});
        ground.add_component<engine::BoxCollider>().set_size({400, 1, 400});
    }

    // The bullet template the rifles get: an empty object, counted.
    engine::Prefab counting_bullet() {
        return [count = bullets_](engine::SceneObject&) { ++*count; };
    }
    int bullets_spawned() const { return *bullets_; }

    // A look controller "Rig" on a character motor, with a view camera "View".
    static game::FPSController& add_look(engine::Scene& scene) {
        engine::SceneObject& rig = scene.create("Rig");
        rig.transform().set_position({0, 1, 0});
        rig.add_component<engine::CharacterMotor>();
        auto& look = rig.add_component<game::FPSController>();
        engine::SceneObject& eye = scene.create("View", &rig);
        eye.transform().set_local_position({0, 0.5f, 0});
        look.FPSCamera = eye.add_component<engine::Camera>();
        return look;
    }

    void build_look() {
        world.build([](engine::Scene& scene) {
            add_ground(scene);
            add_look(scene);
        });
        world.step();
    }

    // The look controller with one rifle "Rifle" whose scope has five steps of 50, 40, 30, 20 and
    // 10 degrees. `tune` sets the rifle's fields before the scene starts.
    void build_bare_rifle(const std::function<void(game::Gun&)>& tune = {}) {
        world.build([this, tune](engine::Scene& scene) {
            add_ground(scene);
            game::FPSController& look = add_look(scene);
            engine::SceneObject& rifle = scene.create("Rifle", &look.object());
            rifle.transform().set_local_position({0.1f, 0.4f, 0.4f});
            auto& animation = rifle.add_component<engine::Animation>();
            const auto clip = [](const char* name, float seconds, engine::WrapMode wrap) {
                return engine::AnimationClip{name, seconds, wrap, [](const engine::Animation&, float) {}};
            };
            animation.add_clip(clip("Idle", 1, engine::WrapMode::loop));
            animation.add_clip(clip("Shoot", shoot_seconds, engine::WrapMode::once));
            animation.add_clip(clip("Bolt", bolt_seconds, engine::WrapMode::once));
            animation.add_clip(clip("Reload", reload_seconds, engine::WrapMode::once));
            animation.default_clip = "Idle";
            auto& gun = rifle.add_component<game::Gun>();
            gun.NormalCamera = look.FPSCamera;
            gun.Bullets = counting_bullet();
            gun.ZoomFOVLists = {50, 40, 30, 20, 10};
            if (tune) tune(gun);
        });
        world.step();
    }

    // The game's rig, standing on flat ground, with counted bullets and no cases.
    void build_rig() {
        world.build([this](engine::Scene& scene) {
            add_ground(scene);
            content::add_player_rig(scene, {0, 1, 0}, {counting_bullet(), {}});
        });
        world.step();
    }

    game::Gun& gun() { return *world.scene().find_component<game::Gun>(); }
    game::FPSController& look() { return *world.scene().find_component<game::FPSController>(); }
    game::GunHanddle& handler() { return *world.scene().find_component<game::GunHanddle>(); }
    engine::Camera& view() { return *look().FPSCamera; }

    // Steps until `done` holds, at most `seconds` of game time; false when it never did.
    template <class Done>
    bool step_until(Done done, float seconds = 10) {
        const float end = now() + seconds;
        while (!done()) {
            if (now() > end) return false;
            world.step();
        }
        return true;
    }

private:
    std::shared_ptr<int> bullets_ = std::make_shared<int>(0);
};

}  // namespace test_support
