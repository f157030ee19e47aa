// The walking animals' one design. Every frame the animal is set onto the
// terrain and, unless the mission is over, may take fright at the level's
// first shot (the alarm), looks whether the hit records name it and dies if
// so, follows its alarm route once alarmed (predators close in on the player
// and strike, stags flee through their run points, the snow bear charges) and
// otherwise walks a closed loop of four waypoints with a pause at each.
//
// The ten walkers differ only in data: which alarm, which route, which clips,
// how long the pauses, how they die. WalkerKind holds that data; the members
// in waypoint_animals.hpp each bring one, and the table there reads as the
// family's table.
//
// Distances are world units, times seconds of scaled game time. Leg counters
// (number, attacknumber, runnumber) are floats holding whole values and are
// compared for equality; a goal exactly at the arrival reach neither moves the
// animal nor counts as reached in that frame.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene.hpp"
#include "game/wildlife/animal_rules.hpp"
#include "game/wildlife/wait_train.hpp"

namespace engine {
class Animation;
}

namespace game {

class Hit_Body;
class Hit_Head;

// How the level's first shot reaches a walker.
enum class Alarm {
    none,         // it never takes fright
    any_shot,     // wherever it is; raised again in every frame until the route runs
    player_near,  // only while the player is nearer than the alarm's range; raised once
};

// A distance test that may or may not let the exact value through.
struct Beyond {
    float units = 3;
    bool at_units_too = false;  // true: "at `units` or more"; false: "above `units`"
    bool holds(float d) const { return d > units || (at_units_too && d == units); }
};

// The end of a predator's route: the player. It runs while `run` holds and strikes within reach.
struct Strike {
    Beyond run{};
    float reach = 0;                    // strikes below this many units...
    bool reach_is_attackdistance = false;  // ...or below the member's attackdistance
    std::string_view clip{};
    bool faces_player = false;          // turns the model to look straight at the player
    float damage = 0;                   // health taken per frame of striking
};

// The route an alarmed walker follows.
struct AlarmRoute {
    bool sets_attackmode = false;  // the route flag: attackmode (predators) or runmode
    int points = 0;                // way points before the end: attackpoint1.. or runpoint1..
    bool run_points = false;       // runpoint1.. counted by runnumber; else attackpoint1.. by attacknumber
    Beyond leg{};                  // a leg runs while this far from its point; below 3 it is done
    bool last_leg_at_reach = false;  // the last leg also runs at exactly 3 (Stag_Controller)
    bool strikes = false;          // ends at the player with `strike`...
    Strike strike{};
    std::string_view rest_clip{};  // ...or stands at its last point playing this, every frame
};

// Pause lengths in patrol order: at starttarget after the first leg, at target2, target3,
// target4, and at starttarget again when the loop closes.
struct Pauses {
    float first = 0, target2 = 0, target3 = 0, target4 = 0, loop = 0;
};

// What one walker member is.
struct WalkerKind {
    const char* name = "";  // the member's class name, for log lines
    // The alarm.
    Alarm alarm = Alarm::none;
    float alarm_range = 0;           // units, for Alarm::player_near
    std::string_view alarm_clip{};
    float alarm_delay = 0;           // from the alarm to the route
    bool walks_through_delay = false;  // the patrol goes on until the route runs
    AlarmRoute route{};
    // The patrol.
    std::string_view moving_clip = "walk";
    std::array<std::string_view, 4> arrival_clips{};  // at starttarget, target2, target3, target4
    Pauses pauses{};
    bool first_leg = true;           // false: the loop starts at target2, number 1 from creation
    bool model_is_own_object = false;  // myTransform is set to the component's own object
    bool resets_time_scale = false;  // sets the global time scale back to 1 when it starts
    // The death.
    bool stag = false;               // dies by its own head and body records and pays per shot
    std::string_view death_clip = "death";
    std::string_view head_label{}, body_label{};  // stags: the floating label's text
};

class WaypointAnimal : public engine::Component {
public:
    // Patrol.
    float moveSpeed = 3;      // units per second on the patrol
    float runSpeed = 3;       // units per second on the alarm route
    float rotationSpeed = 3;  // each frame the heading turns this × frame time of the way to its goal
    engine::Ref<engine::SceneObject> starttarget;  // first waypoint, also the one closing the loop
    engine::Ref<engine::SceneObject> target2, target3, target4;
    engine::Ref<engine::SceneObject> myTransform;  // the moving model: animation player and body collider
    engine::Ref<engine::SceneObject> player;
    float distance = 0;       // to the current goal, measured before this frame's move
    bool starttar = true;     // the first leg, to starttarget, is still to be walked
    float number = 0;         // patrol leg: 1 to target2, 2 to target3, 3 to target4, 4 back to starttarget
    std::string transformname;  // myTransform's object's name, taken at start
    bool death = false;
    bool animstate = true;    // alive for the death rule
    engine::ClipPtr deathsound;

    // Alarm and its route.
    bool bulletfire = false;  // alarmed: the patrol has stopped
    bool attackmode = false;  // a predator's route runs
    bool runmode = false;     // a stag's flight or the snow bear's charge runs
    float attacknumber = 1;   // attack leg: attackpoint1.. then the player
    float runnumber = 1;      // flight leg: runpoint1..3
    engine::Ref<engine::SceneObject> attackpoint1, attackpoint2, attackpoint3, attackpoint4, attackpoint5;
    float attackdistance = 0;  // the lion's claw range; 0: it never claws
    engine::Ref<engine::SceneObject> runpoint1, runpoint2, runpoint3;
    float playerdistance = 0;  // from this object to the player, for an alarm by nearness
    bool walkmode = true;      // kept for the scene data; nothing reads it

    // Stags: their own hit receivers, copies of their records, and the label of a kill.
    engine::Ref<Hit_Body> bodyhit;
    engine::Ref<Hit_Head> headhit;
    bool headshoot = false, bodyshoot = false;
    engine::Prefab labelobject;

    // Units from a waypoint within which it counts as reached.
    static constexpr float arrival_reach = 3.0f;
    // Height above the model's origin at which a stag's label appears.
    static constexpr float label_height = 2.6f;

    void on_start() override;
    void on_frame() override;

    // The alarm: bulletfire at once, the route flag after the member's alarm delay.
    void Waitlook();
    // After `waitTime` seconds, number = 1, 2, 3 or 4. Each call starts one more wait; the first
    // to end moves the patrol on and the later ones write the same value again.
    void Waitone(float waitTime) { wait_for_leg(waitTime, 1); }
    void Waittwo(float waitTime) { wait_for_leg(waitTime, 2); }
    void Waitthree(float waitTime) { wait_for_leg(waitTime, 3); }
    void Waitfour(float waitTime) { wait_for_leg(waitTime, 4); }

    const WalkerKind& kind() const { return kind_; }
    // Waits started and not yet ended (alarm delays and pauses).
    std::size_t pending_waits() const { return waits_.pending(); }

protected:
    explicit WaypointAnimal(const WalkerKind& kind);

private:
    // The frame step, in order.
    void copy_hit_records();
    void raise_alarm();
    void die_if_hit();
    void follow_alarm_route();
    bool halted_by_alarm() const;
    void walk_patrol();

    // Goals, by their world position (read once a frame: a waypoint's parent chain is walked once).
    float measure(const glm::vec3& goal);
    void advance(const glm::vec3& goal, float speed, std::string_view clip);
    // One patrol leg to `goal`: walks while far, and on arrival plays the waypoint's clip and
    // returns true.
    bool arrived(engine::SceneObject* goal, int waypoint);
    void strike_player();
    void fall_as_stag(Kill kill, std::string_view label, const char* log_line);

    // The flag the alarm route runs by: attackmode or runmode.
    bool route_running() const { return kind_.route.sets_attackmode ? attackmode : runmode; }
    bool& route_flag() { return kind_.route.sets_attackmode ? attackmode : runmode; }
    engine::SceneObject* route_point(int n) const;
    float& route_leg() { return kind_.route.run_points ? runnumber : attacknumber; }
    void play(std::string_view clip);
    void wait_for_leg(float seconds, int leg);
    void end_wait(int deed);
    void report_missing();

    const WalkerKind& kind_;
    TerrainStep footing_;
    WaitTrain waits_;
    engine::Ref<engine::Animation> animation_;
};

}  // namespace game
