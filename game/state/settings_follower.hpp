// Applies the player's settings that live outside any scene, every frame and
// in every scene: the master volume (silent while the window is in the
// background) and whether the window fills the screen.
#pragma once

#include "engine/core/system.hpp"

namespace engine {
class Runtime;
}

namespace game {

class SettingsFollower final : public engine::System {
public:
    explicit SettingsFollower(engine::Runtime& runtime) : runtime_(runtime) {}

    // Puts the follower into `runtime`, once; stored percentages out of range are repaired first.
    static void install(engine::Runtime& runtime);

    void advance(engine::Scene&, float) override;

private:
    engine::Runtime& runtime_;
};

}  // namespace game
