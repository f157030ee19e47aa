/*
 * Plays the hunt on its own, one step for each call of frame: it picks a living animal, turns the
 * look onto it, reloads an empty rifle and keeps a simulated touch on the fire button while there
 * is quarry. Every way out of frame passes through hold_fire, so the touch is released when the
 * mission ends or the player rig is missing. holding_ remembers whether the touch is down, which
 * keeps begin and end in pairs.
 */
#include "game/player/autohunt.hpp"

#include <limits>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/runtime.hpp"
#include "engine/gui/screen_picture.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/world/camera.hpp"
#include "game/ballistics/as_bullet_hiter.hpp"
#include "game/ballistics/hit_body.hpp"
#include "game/ballistics/layers.hpp"
#include "game/level/gui_controller.hpp"
#include "game/player/aim_at.hpp"
#include "game/player/fps_controller.hpp"
#include "game/player/fps_input_controller.hpp"
#include "game/player/gun.hpp"
#include "game/player/gun_handdle.hpp"
#include "game/wildlife/quarry.hpp"

namespace game {

namespace {

struct Sighting {
    glm::vec3 point{0.0f};
    // The largest float stands for nothing found yet: any real distance beats it, and
    // choose_quarry tests for it at the end.
    float distance = std::numeric_limits<float>::max();
};

// The body collider to aim at: the nearest of those a straight shot from `eye` would strike an
// animal on the way to, else the nearest of all.
std::optional<glm::vec3> choose_quarry(engine::Runtime& runtime, const glm::vec3& eye) {
    engine::PhysicsWorld& physics = engine::PhysicsWorld::of(runtime);
    Sighting seen, any;
    for (Hit_Body* body : runtime.scene().find_components<Hit_Body>()) {
        engine::Collider* collider = body->object().get_component<engine::Collider>();
        if (!collider || !collider->enabled() || !is_living_quarry(body->object())) continue;
        const glm::vec3 point = collider_centre(*collider);
        const float distance = glm::distance(eye, point);
        if (distance < any.distance) any = {point, distance};
        // Skips the raycast for a body no nearer than the best clear one, and a zero distance,
        // which would divide by zero below. With bodies at 80 in the clear, 50 behind a wall and
        // 120, any ends at 50, seen at 80, and 80 is chosen.
        if (distance >= seen.distance || distance <= 0) continue;
        const auto hit = physics.raycast(eye, (point - eye) / distance, distance + 1, ignoreWalkThru);
        // The object struck need not be the one aimed at: another animal standing in the line of
        // fire counts as a good shot too.
        if (hit && hit->object->get_component<AS_BulletHiter>()) seen = {point, distance};
    }
    if (seen.distance < std::numeric_limits<float>::max()) return seen.point;
    if (any.distance < std::numeric_limits<float>::max()) return any.point;
    return std::nullopt;
}

}  // namespace

Autohunt::Step Autohunt::frame(engine::Runtime& runtime) {
    if (GUI_Controller::missionsuccess || GUI_Controller::missionfailed) {
        hold_fire(runtime, false);
        return {.finished = true, .error = {}};
    }
    FPSController* look = runtime.scene().find_component<FPSController>();
    if (!look || !look->FPSCamera) {
        hold_fire(runtime, false);
        return {.error = "no player rig with a view camera in scene \"" + runtime.scene().name() + "\""};
    }
    const std::optional<glm::vec3> quarry = choose_quarry(runtime, look->FPSCamera->transform().position());
    if (quarry) aim_at_point(runtime, *quarry);

    // A rifle with nothing chambered and nothing in the magazine reloads before it can fire.
    if (auto* handler = look->object().get_component<GunHanddle>(); handler && handler->CurrentGun) {
        const Gun& gun = *handler->CurrentGun;
        // Asking only in the ready state keeps a rifle that is busy from being told to reload
        // again in each frame.
        if (gun.gunState == Gun::ready && gun.AmmoIn < 1 && gun.Clip < 1) handler->Reload();
    }
    hold_fire(runtime, quarry.has_value());
    return {};
}

void Autohunt::hold_fire(engine::Runtime& runtime, bool held) {
    if (held == holding_) return;
    if (!held) {
        runtime.input.inject_touch_ended(fire_touch);
        holding_ = false;
        return;
    }
    auto* controls = runtime.scene().find_component<FPSInputController>();
    // holding_ stays false here, so the press is tried again in the next frame that has quarry.
    if (!controls || !controls->btn_GUITexture) return;
    const engine::Rect r = controls->btn_GUITexture->rect;
    runtime.input.inject_touch_began(fire_touch, {r.x + r.width / 2, r.y + r.height / 2});
    holding_ = true;
}

}  // namespace game
