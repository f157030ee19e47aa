/*
 * Passes shoot, zoom, reload and breath requests to the one rifle in CurrentGun, and drops them
 * while it is empty. At start the stored "Gun" number is turned into a list index and equipped
 * through SwitchGun(int), the one place that changes CurrentGun and GunIndex. Button messages run
 * the same request methods as direct calls.
 */
#include "game/player/gun_handdle.hpp"

#include "engine/core/runtime.hpp"
#include "game/player/fps_controller.hpp"
#include "game/player/gun.hpp"
#include "game/state/progress_keys.hpp"

namespace game {

namespace {
constexpr int most_rifles = 8;  // "Gun" values a level equips from
}

void GunHanddle::Shoot() {
    if (CurrentGun) CurrentGun->Shoot();
}

void GunHanddle::Zoom() {
    if (CurrentGun) CurrentGun->Zoom();
}

void GunHanddle::ZoomAdjust(int delta) {
    if (CurrentGun) CurrentGun->ZoomDelta(delta);
}

void GunHanddle::Reload() {
    if (CurrentGun) CurrentGun->Reload();
}

void GunHanddle::HoldBreath(int noiseMult) {
    if (CurrentGun && CurrentGun->FPSmotor) CurrentGun->FPSmotor->Holdbreath(static_cast<float>(noiseMult));
}

// Every rifle is put away first, the current one included, so at most one is active afterwards and
// equipping the same index again restarts that rifle's SetActive sequence.
void GunHanddle::SwitchGun(int index) {
    for (const engine::Ref<Gun>& gun : Guns)
        if (gun) gun->SetActive(false);
    CurrentGun.reset();
    // Leaving here keeps the old GunIndex, so a later step to the next rifle counts on from the
    // last index that was in range.
    if (index < 0 || index >= static_cast<int>(Guns.size())) return;
    GunIndex = index;
    CurrentGun = Guns[static_cast<std::size_t>(index)];
    if (CurrentGun) CurrentGun->SetActive(true);
}

void GunHanddle::SwitchGun() {
    if (Guns.empty()) return;
    // With three rifles, index 2 gives 3, which is past the end and wraps to 0.
    const int next = GunIndex + 1;
    SwitchGun(next >= static_cast<int>(Guns.size()) ? 0 : next);
}

void GunHanddle::on_start() {
    const int gun = runtime().store().get(keys::Gun);
    runtime().log.write("Gun " + std::to_string(gun));
    // Any other value leaves the player unarmed, with every rifle put away rather than all
    // seven shown at once; so does a number past the rifles the rig holds.
    if (gun >= 1 && gun <= most_rifles && gun > static_cast<int>(Guns.size()))
        runtime().log.write("GunHanddle: \"Gun\" is " + std::to_string(gun) + " but the rig holds " +
                            std::to_string(Guns.size()) + " rifles; no rifle equipped");
    // Stored numbers start at 1 and the list at 0: 3 equips Guns[2], while 0 or 9 becomes -1,
    // which SwitchGun takes as no rifle.
    SwitchGun(gun >= 1 && gun <= most_rifles ? gun - 1 : -1);
}

bool GunHanddle::on_message(std::string_view message) {
    if (message == "Shoot") {
        Shoot();
        return true;
    }
    if (message == "Zoom") {
        Zoom();
        return true;
    }
    return false;
}

}  // namespace game
