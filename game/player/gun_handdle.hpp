// The weapon handler on the player rig: equips the rifle the "Gun" key names
// when the level starts and passes the touch controls' requests to it. Every
// request does nothing while no rifle is equipped.
#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace game {

class Gun;

class GunHanddle : public engine::Component {
public:
    std::vector<engine::Ref<Gun>> Guns;  // up to eight rifles, in shop order
    int GunIndex = 0;                    // index of the equipped rifle
    engine::Ref<Gun> CurrentGun;         // the equipped rifle, or none

    // The equipped rifle's Shoot, Zoom, ZoomDelta and Reload.
    void Shoot();
    void Zoom();
    void ZoomAdjust(int delta);
    void Reload();
    // 0 holds the breath of the rifle's look controller, 1 breathes.
    void HoldBreath(int noiseMult);
    // Unequips every rifle, then equips Guns[index]; an index outside the list equips none.
    void SwitchGun(int index);
    // The next rifle, after the last the first.
    void SwitchGun();

    // Equips rifle "Gun" (1..8); any other value, or one past the rifles there are, puts every
    // rifle away.
    void on_start() override;
    // "Shoot" and "Zoom" run the requests of the same name (the texture buttons send them).
    bool on_message(std::string_view message) override;
};

}  // namespace game
