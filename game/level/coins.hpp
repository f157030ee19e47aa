// Keeps the process-wide copy of the player's cash in step with the "Earnings"
// key, and gives a player with no cash the starting amount.
#pragma once

#include "engine/core/component.hpp"

namespace game {

class Coins : public engine::Component {
public:
    // The cash as last read from "Earnings".
    static int earning;

    // "Earnings" of 0 (first play, or spent to exactly nothing) becomes the starting cash.
    void on_start() override;
    // Copies "Earnings" into `earning`.
    void on_frame() override;
};

}  // namespace game
