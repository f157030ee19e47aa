// A backend that joins the frame at fixed points: physics, animation, audio and
// rendering plug in here so that the core knows none of them.
#pragma once

namespace engine {

class Gui;
class Scene;

class System {
public:
    virtual ~System() = default;
    // One fixed step of `step` scaled seconds, after every component's on_physics_step;
    // contact and trigger callbacks go out from here.
    virtual void physics_step(Scene&, float /*step*/) {}
    // Animation and audio advance by this frame's scaled time.
    virtual void advance(Scene&, float /*delta_time*/) {}
    // Draws the enabled cameras of the scene (before the GUI passes).
    virtual void render(Scene&) {}
    // Draws over every component in each GUI pass (a shown advertisement), in Gui's overlay.
    virtual void gui_overlay(Gui&) {}
    // True while the system's overlay covers the screen and takes the touches and keys: the
    // game's input is withheld for the frame.
    virtual bool holds_input() const { return false; }
    // The current scene is about to be unloaded, or was just built.
    virtual void scene_unloading(Scene&) {}
    virtual void scene_loaded(Scene&) {}
};

}  // namespace engine
