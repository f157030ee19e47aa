/*
 * Runs three standing animals on one pattern: on_start resets the death flags and stores the name
 * that hits are matched against, and on_frame passes a match to die_of_body_hit with both flags.
 * Game over or a set death flag ends the hit check and the idle clip, but the wolf and the boar
 * take their terrain step before that test.
 */
#include "game/wildlife/stationary_animals.hpp"

#include "engine/core/runtime.hpp"
#include "engine/world/animation.hpp"
#include "game/level/gui_controller.hpp"

namespace game {

void Wolf_Idle::on_start() {
    attacknumber = 1;
    bulletfire = death = attackmode = false;
    animstate = true;
    transformname = myTransform ? myTransform->name : std::string();
    if (!myTransform) report(*this, "Wolf_Idle", "myTransform is not set; the wolf cannot be hit");
}

void Wolf_Idle::on_frame() {
    engine::SceneObject* model = myTransform.get();
    if (!model) return;
    footing_.apply(model->transform());
    if (GUI_Controller::gameover || death) return;
    if (hit_names(transformname) && animstate) die_of_body_hit(*this, model, deathsound, {}, animstate, death);
}

void Rabbit_Idle::on_start() {
    animstatus = true;
    death = false;
    objname = object().name;
    if (!Myself) report(*this, "Rabbit_Idle", "Myself is not set; its clips and collider are skipped");
}

void Rabbit_Idle::on_frame() {
    if (GUI_Controller::gameover || death) return;
    // The match uses this object's own name, while the model in Myself is what goes to the death
    // rule; the wolf uses its model for both.
    if (hit_names(objname) && animstatus) {
        die_of_body_hit(*this, Myself.get(), deathsound, {}, animstatus, death);
        return;
    }
    if (engine::SceneObject* model = Myself.get())
        if (auto* animation = model->get_component<engine::Animation>()) animation->cross_fade("idle1", idle_fade);
}

void BoarController_Idle::on_start() {
    death = false;
    animstate = true;
    // Replaces anything the scene bound here: the boar's own object is its model.
    myTransform = &object();
    transformname = object().name;
}

void BoarController_Idle::on_frame() {
    footing_.apply(transform());
    if (GUI_Controller::gameover || death) return;
    if (!hit_names(transformname))
        play_clip(&object(), "idle1");
    else if (animstate)
        die_of_body_hit(*this, &object(), deathsound, {}, animstate, death);
}

}  // namespace game
