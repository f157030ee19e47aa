/*
 * Drives the path chasers frame by frame: each tests for game over and its own death, then for a
 * hit, and only then walks or attacks, so an animal that dies neither walks nor bites in that
 * frame. Wandering is left to path_step. The bears leave the path by their model's distance to the
 * player once firestatus is set: BearEnemy works through its attack points and ends the run by a
 * delayed wait, while BearEnemy1 charges directly and lowers the player's health.
 */
#include "game/wildlife/chasers.hpp"

#include <glm/glm.hpp>

#include "engine/core/runtime.hpp"
#include "engine/core/scene_object.hpp"
#include "game/level/gui_controller.hpp"
#include "game/player/fps_input_controller.hpp"

namespace game {

namespace {

// The death of the animals that count: cry, "deadbody", clip, collider off, tally.
constexpr BodyDeath counted(std::string_view clip) { return {.clip = clip}; }
// BearEnemy's: silent and uncounted.
constexpr BodyDeath bear_enemy_death{.clip = "die", .cry = false, .counts = false};

// die_of_body_hit clears animstatus as its alive flag, so a dead animal does not match the hit
// record again.
bool shot_by_name(const PathChaser& animal) { return animal.animstatus && hit_names(animal.objname); }

}  // namespace

// ---------------------------------------------------------------- BearEnemy

BearEnemy::BearEnemy() : PathChaser("BearEnemy", "walk"), waits_(*this, [this](int) { catch_player(); }) {}

void BearEnemy::on_start() {
    playertarget = false;
    start_path();
}

void BearEnemy::on_frame() {
    if (GUI_Controller::gameover || death) return;
    if (shot_by_name(*this)) {
        die_of_body_hit(*this, Myself.get(), nullptr, bear_enemy_death, animstatus, death);
        return;
    }
    if (!FPSInputController::firestatus) {
        path_step();
        return;
    }
    engine::SceneObject* model = Myself.get();
    engine::SceneObject* target = myplayer.get();
    if (!model || !target) {  // nothing to measure from or to: it keeps wandering
        path_step();
        return;
    }
    distance = glm::distance(model->transform().position(), target->transform().position());
    if (distance >= attack_range) {
        path_step();
        return;
    }
    // Once playertarget is set the attack points stay skipped, even if the player leaves the range
    // and returns. In the frame that sets it the call returns true and the charge begins at once.
    if (!playertarget && !run_attack_points()) return;
    go_for_player();
}

bool BearEnemy::run_attack_points() {
    // runattack1 and runattack2 are triggers: each chooses the goal for its stage once and clears
    // itself, while point remembers the stage between frames.
    if (runattack1) {
        // The upper bound is left out, so the pick is 1, 2 or 3.
        attackpoint = runtime().random.range(1, 4);
        point = 1;
        runattack1 = false;
    }
    if (runattack2) {
        attackpoint = 5;
        point = 2;
        runattack2 = false;
    }
    engine::SceneObject* at = tagged("Attack" + std::to_string(attackpoint));
    if (!at) return false;  // logged once: the bear stands where it is
    attackposition = at->transform().position();
    // The comparison is exact, so it relies on move_towards ending on the very position; a bear
    // stopping a fraction short would not count as there.
    const bool there = transform().position() == attackposition;
    if (point == 1) {
        if (there) {
            // Arrival only arms the second stage; the switch to Attack5 comes with the next call,
            // and the bear does not move in this frame.
            runattack2 = true;
        } else {
            play("Run");
            move_towards(attackposition, attack_run_speed);
        }
    }
    if (point == 2) {
        if (there) {
            playertarget = true;
        } else {
            play("Run");
            move_towards(attackposition, attack_run_speed);
        }
    }
    return playertarget;
}

void BearEnemy::go_for_player() {
    // Uses the distance on_frame measured earlier in this frame, from the model and not from the
    // bear's own object.
    if (distance <= bite_reach) {
        play("2LegsBiteAttack");
        waitfordeath();
        return;
    }
    play("Run");
    targetPosition = myplayer->transform().position();
    // Aiming at the bear's own height keeps the charge level when the player stands higher or
    // lower.
    targetPosition.y = transform().position().y;
    move_towards(targetPosition, charge_speed);
}

void BearEnemy::waitfordeath() { waits_.start(catch_wait, 0); }

void BearEnemy::catch_player() {
    if (death) return;
    GUI_Controller::gameover = true;
    runtime().time.time_scale = 0;
}

// ---------------------------------------------------------------- BearEnemy1

void BearEnemy1::on_start() { start_path(); }

void BearEnemy1::on_frame() {
    // Runs before the checks below, so the model stays on the ground even after death or game
    // over.
    if (engine::SceneObject* model = Myself.get()) footing_.apply(model->transform());
    if (GUI_Controller::gameover || death) return;
    if (shot_by_name(*this)) {
        die_of_body_hit(*this, Myself.get(), deathsound, counted("4LegsDeath"), animstatus, death);
        return;
    }
    engine::SceneObject* model = Myself.get();
    engine::SceneObject* target = myplayer.get();
    if (!FPSInputController::firestatus || !model || !target) {
        path_step();
        return;
    }
    distance = glm::distance(model->transform().position(), target->transform().position());
    // At 50 or more the bear keeps to its path, at 5 or less it bites, and in between it charges.
    // Ten frames within reach cost the player 8 health.
    if (distance >= charge_range) {
        path_step();
    } else if (distance <= bite_reach) {
        play("2LegsBiteAttack");
        bite_player(bite);
    } else {
        play("run");
        targetPosition = target->transform().position();
        targetPosition.y = transform().position().y;
        move_towards(targetPosition, runspeed);
    }
}

// ---------------------------------------------------------------- Rabbit_Controller

void Rabbit_Controller::on_start() { start_path(); }

void Rabbit_Controller::on_frame() {
    if (engine::SceneObject* model = Myself.get()) footing_.apply(model->transform());
    if (GUI_Controller::gameover || death) return;
    if (shot_by_name(*this)) {
        die_of_body_hit(*this, Myself.get(), deathsound, counted("death"), animstatus, death);
        return;
    }
    // Neither firestatus nor the player's distance is consulted, so the rabbit keeps to its path
    // until it is hit.
    path_step();
}

}  // namespace game
