#include "game/state/advertising.hpp"

#include "engine/core/scene.hpp"

namespace game {

bool request_interstitial(engine::Scene& scene) {
    // By index: the advertising component may make objects while it answers.
    const auto& objects = scene.objects();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        engine::SceneObject& o = *objects[i];
        if (o.survive_loads && o.alive() && o.send_message(show_interstitial_message)) return true;
    }
    return false;
}

}  // namespace game
