// The three path chasers. All wander the tagged path (PathChaser) and die of a
// body hit that names their object. The bear BearEnemy turns on the player
// once a shot has been fired and the player is within 80: it runs to one of
// the attack points "Attack1".."Attack3", then to "Attack5", then at the
// player, and 2 s after its first bite the game stops unless it has been
// killed by then; it gives no kill. BearEnemy1 charges straight at a player
// within 50 and bites 0.8 health per frame within 5. Rabbit_Controller only
// runs its path.
#pragma once

#include "engine/audio/audio_clip.hpp"
#include "game/wildlife/animal_rules.hpp"
#include "game/wildlife/path_chaser.hpp"
#include "game/wildlife/wait_train.hpp"

namespace game {

class BearEnemy : public PathChaser {
public:
    bool playertarget = false;  // the attack points are done; the bear goes for the player

    static constexpr float attack_range = 80;  // units: nearer, the bear attacks
    static constexpr float bite_reach = 3;     // units
    static constexpr float attack_run_speed = 4;  // to the attack points
    static constexpr float charge_speed = 6;      // at the player
    static constexpr float catch_wait = 2.0f;     // seconds from a bite to the stopped game

    BearEnemy();
    void on_start() override;
    void on_frame() override;

    // One more wait per frame of biting: 2 s later, unless the bear is dead, the game stops
    // (gameover and time scale 0). The first to end decides.
    void waitfordeath();
    // Catch waits started and not yet ended.
    std::size_t pending_waits() const { return waits_.pending(); }

private:
    // The attack points; true once the bear is free to go for the player.
    bool run_attack_points();
    void go_for_player();
    void catch_player();

    WaitTrain waits_;
};

class BearEnemy1 : public PathChaser {
public:
    float runspeed = 3;  // charging the player
    engine::ClipPtr deathsound;

    static constexpr float charge_range = 50;  // units
    static constexpr float bite_reach = 5;     // units
    static constexpr float bite = 0.8f;        // health per frame of biting

    BearEnemy1() : PathChaser("BearEnemy1", "walk") {}
    void on_start() override;
    void on_frame() override;

private:
    TerrainStep footing_;
};

class Rabbit_Controller : public PathChaser {
public:
    float runspeed = 3;  // kept for the scene data; the rabbit runs its path at Speed
    engine::ClipPtr deathsound;

    Rabbit_Controller() : PathChaser("Rabbit_Controller", "run") {}
    void on_start() override;
    void on_frame() override;

private:
    TerrainStep footing_;
};

}  // namespace game
