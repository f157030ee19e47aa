// The animals that stand where they were placed until they are shot: the idle
// wolf, rabbit and boar. They ignore shots and the player and die by the
// body-hit rule, counting one kill each.
#pragma once

#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "game/wildlife/animal_rules.hpp"

namespace game {

// Keeps to the terrain; its model plays whatever its animation player plays by itself.
class Wolf_Idle : public engine::Component {
public:
    float waittime = 4;                            // kept for the scene data; nothing reads it
    float runSpeed = 3, rotationSpeed = 3;         // kept for the scene data
    engine::Ref<engine::SceneObject> myTransform;  // the model: terrain step, animation, collider
    engine::Ref<engine::SceneObject> player;       // kept for the scene data
    float distance = 0;
    float attacknumber = 1;
    std::string transformname;                     // myTransform's object's name, taken at start
    bool bulletfire = false, attackmode = false;
    bool death = false;
    bool animstate = true;                         // alive for the death rule
    engine::ClipPtr deathsound;

    void on_start() override;
    void on_frame() override;

private:
    TerrainStep footing_;
};

// Stays at the height it was placed at and grazes ("idle1").
class Rabbit_Idle : public engine::Component {
public:
    engine::Ref<engine::SceneObject> Myself;  // the model: animation player and collider
    engine::Ref<engine::SceneObject> player;  // kept for the scene data
    std::string objname;                      // this object's name, taken at start
    bool animstatus = true;                   // alive for the death rule
    bool death = false;
    engine::ClipPtr deathsound;

    // Seconds of scaled time over which the grazing clip fades in.
    static constexpr float idle_fade = 0.1f;

    void on_start() override;
    void on_frame() override;
};

// Keeps to the terrain on its own object and grazes ("idle1").
class BoarController_Idle : public engine::Component {
public:
    engine::Ref<engine::SceneObject> myTransform;  // this object, set at start
    engine::Ref<engine::SceneObject> player;       // kept for the scene data
    std::string transformname;                     // this object's name
    bool death = false;
    bool animstate = true;                         // alive for the death rule
    engine::ClipPtr deathsound;

    void on_start() override;
    void on_frame() override;

private:
    TerrainStep footing_;
};

}  // namespace game
