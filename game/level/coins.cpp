#include "game/level/coins.hpp"

#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "game/state/progress_keys.hpp"

namespace game {

int Coins::earning = 0;

void Coins::on_start() {
    engine::SettingsStore& store = runtime().store();
    const int cash = store.get(keys::Earnings);
    // The copy is left as it was: the frame that follows at once picks up the new cash.
    if (cash == 0)
        store.set(keys::Earnings, starting_cash);
    else
        earning = cash;
}

void Coins::on_frame() { earning = runtime().store().get(keys::Earnings); }

}  // namespace game
