// The ten walking animals. Each is the one walker design (waypoint_animal.hpp)
// with its own data; waypoint_animals.cpp holds the table of what they are.
#pragma once

#include "game/wildlife/waypoint_animal.hpp"

namespace game {

// A walker member: the shared design with the member's table row, `Member::walker`.
template <class Member>
class WalkerMember : public WaypointAnimal {
public:
    WalkerMember() : WaypointAnimal(Member::walker) {}
};

// Patrols; at the first shot, runs at the player through two attack points and claws.
class LionController : public WalkerMember<LionController> {
public:
    static const WalkerKind walker;
};
// Patrols howling; at the first shot, runs through five attack points and bites.
class Wolf_Controller : public WalkerMember<Wolf_Controller> {
public:
    static const WalkerKind walker;
};
// Patrols like the wolf above and ignores shots.
class Wolf_Controller_New : public WalkerMember<Wolf_Controller_New> {
public:
    static const WalkerKind walker;
};
// Patrols; at the first shot, flees through three run points. Pays per head or body shot.
class Stag_Controller : public WalkerMember<Stag_Controller> {
public:
    static const WalkerKind walker;
};
// The snow stag: slower pauses, and flees only from a shot fired near it.
class Stag_Controller_Snow : public WalkerMember<Stag_Controller_Snow> {
public:
    static const WalkerKind walker;
};
// A stag that only patrols.
class StagController_Walking : public WalkerMember<StagController_Walking> {
public:
    static const WalkerKind walker;
};
// A stag that patrols a loop from target1 with no first leg; it moves its own object.
class StagHeadShoot_Controller : public WalkerMember<StagHeadShoot_Controller> {
public:
    static const WalkerKind walker;
    // Its loop point, in the place of starttarget.
    engine::Ref<engine::SceneObject>& target1 = starttarget;
};
// The snow bear: charges and bites when a shot is fired near it.
class Bear_Controller_Snow : public WalkerMember<Bear_Controller_Snow> {
public:
    static const WalkerKind walker;
};
// A boar that only patrols; it moves its own object.
class BoarController_Walk : public WalkerMember<BoarController_Walk> {
public:
    static const WalkerKind walker;
};
// A rabbit that hops its patrol and ignores shots.
class Rabbit_ControllerNew : public WalkerMember<Rabbit_ControllerNew> {
public:
    static const WalkerKind walker;
};

}  // namespace game
