/*
 * Holds the constant data that makes each walker what it is, with no logic of its own. Clip lists,
 * pauses and routes shared by several walkers come first, and the walker definitions then pick
 * from them. A field left out keeps its default from WalkerKind, so a walker without an alarm
 * entry never takes fright. Designated initializers must follow the order in which the struct
 * declares its fields.
 */
#include "game/wildlife/waypoint_animals.hpp"

namespace game {

namespace {

// Arrival clips at starttarget, target2, target3, target4.
constexpr std::array<std::string_view, 4> lion_idles{"idle", "idle", "idle", "idle"};
// The first clip serves both the first arrival at starttarget and each closing of the loop.
constexpr std::array<std::string_view, 4> wolf_idles{"idleNormal", "howl", "idleNormal", "howl"};
constexpr std::array<std::string_view, 4> stag_idles{"idle1", "idle2", "idle1", "idle2"};
constexpr std::array<std::string_view, 4> bear_idles{"idle4Legs", "idle4Legs", "idle4Legs", "idle4Legs"};

// Pauses at starttarget (first leg), target2, target3, target4, starttarget (loop).
constexpr Pauses usual_pauses{3, 2.8f, 3, 2.8f, 2};

// Alarm routes.
constexpr AlarmRoute lion_attack{.sets_attackmode = true, .points = 2, .leg = {3, true}, .strikes = true,
                                 .strike = {.run = {3, true}, .reach_is_attackdistance = true,
                                            .clip = "clawsAttackCombo", .faces_player = true, .damage = 1}};
// Runs to the player above 4 units and bites below 4; at exactly 4 it does neither.
constexpr AlarmRoute wolf_attack{.sets_attackmode = true, .points = 5, .leg = {3, false}, .strikes = true,
                                 .strike = {.run = {4, false}, .reach = 4, .clip = "standBite", .damage = 1}};
// sets_attackmode stays false, so runmode starts the flight. Without strikes the counter stops at
// 3 and the stag rests at runpoint3.
constexpr AlarmRoute stag_flight{.points = 3, .run_points = true, .leg = {3, false}, .last_leg_at_reach = true,
                                 .rest_clip = "idle2"};
constexpr AlarmRoute snow_stag_flight{.points = 3, .run_points = true, .leg = {3, false}, .rest_clip = "idle2"};
// With no points the charge heads for the player as soon as the delay ends. Damage is per frame:
// 50 frames of biting ask for 40 health.
constexpr AlarmRoute bear_charge{.strikes = true,
                                 .strike = {.run = {3, false}, .reach = 3, .clip = "2LegsBiteAttack", .damage = 0.8f}};

// The stags' labels; the snow stag and the head-shot stag write a space before the line break.
constexpr std::string_view head_label = "Head Shoot\n$50", body_label = "Body Shoot\n$25";
constexpr std::string_view spaced_head_label = "Head Shoot \n$50", spaced_body_label = "Body Shoot \n$25";

}  // namespace

// The member table: alarm, route, patrol, death.
const WalkerKind LionController::walker{
    .name = "LionController",
    .alarm = Alarm::any_shot, .alarm_clip = "idle", .alarm_delay = 2, .route = lion_attack,
    .arrival_clips = lion_idles, .pauses = usual_pauses};
const WalkerKind Wolf_Controller::walker{
    .name = "Wolf_Controller",
    .alarm = Alarm::any_shot, .alarm_clip = "idleLookAround", .alarm_delay = 3, .route = wolf_attack,
    .arrival_clips = wolf_idles, .pauses = usual_pauses};
const WalkerKind Wolf_Controller_New::walker{
    .name = "Wolf_Controller_New",
    .arrival_clips = wolf_idles, .pauses = usual_pauses};
const WalkerKind Stag_Controller::walker{
    .name = "Stag_Controller",
    .alarm = Alarm::any_shot, .alarm_clip = "idle2", .alarm_delay = 3, .route = stag_flight,
    .arrival_clips = stag_idles, .pauses = usual_pauses,
    .stag = true, .head_label = head_label, .body_label = body_label};
// Keeps patrolling for the 4 s between alarm and flight, where the other alarmed walkers stand
// still.
const WalkerKind Stag_Controller_Snow::walker{
    .name = "Stag_Controller_Snow",
    .alarm = Alarm::player_near, .alarm_range = 25, .alarm_clip = "idle2", .alarm_delay = 4,
    .walks_through_delay = true, .route = snow_stag_flight,
    .arrival_clips = stag_idles, .pauses = {4, 3.8f, 4, 3.8f, 3},
    .stag = true, .head_label = spaced_head_label, .body_label = spaced_body_label};
const WalkerKind StagController_Walking::walker{
    .name = "StagController_Walking",
    .arrival_clips = stag_idles, .pauses = usual_pauses,
    .stag = true, .head_label = head_label, .body_label = body_label};
// Starts at number 1, heading for target2, so the first pause is left out and never read.
// starttarget is still needed to close the loop.
const WalkerKind StagHeadShoot_Controller::walker{
    .name = "StagHeadShoot_Controller",
    .arrival_clips = stag_idles, .pauses = {.target2 = 3.8f, .target3 = 4, .target4 = 3.8f, .loop = 3},
    .first_leg = false, .model_is_own_object = true, .resets_time_scale = true,
    .stag = true, .head_label = spaced_head_label, .body_label = spaced_body_label};
// Not a stag, so it dies by the shared body-hit rule, with its own clip.
const WalkerKind Bear_Controller_Snow::walker{
    .name = "Bear_Controller_Snow",
    .alarm = Alarm::player_near, .alarm_range = 50, .alarm_clip = "idle4Legs", .alarm_delay = 2,
    .route = bear_charge,
    .arrival_clips = bear_idles, .pauses = {2, 2.5f, 2, 2.5f, 2},
    .death_clip = "4LegsDeath"};
const WalkerKind BoarController_Walk::walker{
    .name = "BoarController_Walk",
    .arrival_clips = stag_idles, .pauses = usual_pauses, .model_is_own_object = true};
// Only the clip is a run; the speed is still moveSpeed.
const WalkerKind Rabbit_ControllerNew::walker{
    .name = "Rabbit_ControllerNew",
    .moving_clip = "run", .arrival_clips = stag_idles, .pauses = {2, 2, 2, 2.8f, 2}};

}  // namespace game
