// What the player rig costs per frame, headless: alone on bare ground with no
// bullet or case templates (its own work only), and in "TestRange" with its row
// of targets. The idle rig stands with no finger down; the aiming one
// looks through the scope while a finger circles on the left half; the firing
// one also holds the fire button, so rifle 1 fires whenever it is ready (a
// shot, a bolt and a case about every two seconds). Beside it 0 or 20 more
// bullets are kept in flight at the targets.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "content/prefabs/bullet.hpp"
#include "content/prefabs/level_base.hpp"
#include "content/prefabs/player_rig.hpp"
#include "content/scenes/test_range.hpp"
#include "engine/core/runtime.hpp"
#include "engine/gui/screen_picture.hpp"
#include "engine/physics/shape_colliders.hpp"
#include "game/level/dragon_counter.hpp"
#include "game/level/gui_controller.hpp"
#include "game/player/fps_input_controller.hpp"
#include "game/player/gun_handdle.hpp"
#include "game/state/progress_keys.hpp"

namespace {

constexpr float frame_time = 1.0f / 60.0f;  // seconds
constexpr int fire_finger = 1, aim_finger = 2;

enum class Hands { idle, aiming, firing };

// Bare ground, a level base for the mission flags, and the rig with nothing to spawn.
void build_bare_rig(engine::Scene& scene) {
    engine::SceneObject& ground = scene.create("Ground");
    ground.transform().set_position({0, -0.5f, 0});
    ground.add_component<engine::BoxCollider>().set_size({400, 1, 400});
    content::add_level_base(scene);
    content::add_player_rig(scene, {0, 1, 0}, {});
}

// A level run for the benchmark: the scene loaded, the start panel dismissed, the player's
// hands in place, and a few seconds played.
class Range {
public:
    Range(engine::SceneBuilder builder, Hands hands, int extra_bullets) : hands_(hands), bullets_(extra_bullets) {
        runtime_.store().set(game::keys::Gun, 1);
        runtime_.store().set(game::keys::FX, 1);
        // A long level that no kill ends.
        game::GUI_Controller::time_Limit = 1000000;
        game::DragonCounter::totalanimals = 1000;
        runtime_.registry.add("Bench", std::move(builder));
        runtime_.load_scene_now("Bench");
        runtime_.frame(frame_time);
        press_start();
        for (int i = 0; i < 60; ++i) runtime_.frame(frame_time);
        if (hands_ != Hands::idle) take_aim();
        for (int i = 0; i < 120; ++i) frame();  // shots fired and some bullets ended before timing
    }

    void frame() {
        if (hands_ != Hands::idle) circle_aim_finger();
        std::erase_if(flying_, [](const engine::Ref<engine::SceneObject>& b) { return !b; });
        while (static_cast<int>(flying_.size()) < bullets_) fire_at_row();
        runtime_.frame(frame_time);
    }

private:
    // Taps the start panel's button, as the player would.
    void press_start() {
        for (const engine::DrawCommand& d : runtime_.gui.draw_list()) {
            if (d.name != "startstyle") continue;
            const glm::vec2 at{d.rect.center().x, runtime_.screen_size.y - d.rect.center().y};
            runtime_.input.inject_touch_began(fire_finger, at);
            runtime_.frame(frame_time);
            runtime_.input.inject_touch_ended(fire_finger);
            runtime_.frame(frame_time);
            return;
        }
    }

    void take_aim() {
        engine::Scene& scene = runtime_.scene();
        auto* controls = scene.find_component<game::FPSInputController>();
        if (hands_ == Hands::firing)
            runtime_.input.inject_touch_began(fire_finger, controls->btn_GUITexture->rect.center());
        runtime_.input.inject_touch_began(aim_finger, aim_point());
        scene.find_component<game::GunHanddle>()->Zoom();
    }

    // A small circle on the left half, a turn every two seconds.
    glm::vec2 aim_point() const {
        const float t = runtime_.time.unscaled_time * 3.14159f;
        return {runtime_.screen_size.x / 4 + 20 * std::cos(t), runtime_.screen_size.y / 2 + 20 * std::sin(t)};
    }
    void circle_aim_finger() { runtime_.input.inject_touch_moved(aim_finger, aim_point()); }

    // A bullet from the eye to somewhere over the row of targets.
    void fire_at_row() {
        const float yaw = runtime_.random.range(-3.0f, 3.0f), pitch = runtime_.random.range(-0.6f, 0.3f);  // degrees
        const glm::vec3 aim{std::sin(glm::radians(yaw)), std::sin(glm::radians(pitch)), std::cos(glm::radians(yaw))};
        const glm::quat facing = glm::quatLookAtLH(glm::normalize(aim), glm::vec3(0, 1, 0));
        flying_.emplace_back(runtime_.scene().spawn(content::bullet_template(), "Bullet", {0, 1.8f, 0}, facing));
    }

    engine::Runtime runtime_;
    Hands hands_;
    int bullets_;
    std::vector<engine::Ref<engine::SceneObject>> flying_;
};

// Argument: the player's hands (0 idle, 1 aiming, 2 firing).
void rig_frame(benchmark::State& state) {
    Range range(build_bare_rig, static_cast<Hands>(state.range(0)), 0);
    for (auto _ : state) range.frame();
}

// Arguments: the player's hands, extra bullets in flight.
void range_frame_with_rig(benchmark::State& state) {
    Range range(content::build_test_range, static_cast<Hands>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) range.frame();
}

}  // namespace

BENCHMARK(rig_frame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(range_frame_with_rig)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({2, 20})
    ->Unit(benchmark::kMicrosecond);
