#include "game/state/advertising.hpp"

#include "engine/core/scene.hpp"

namespace game {

namespace {

// Sends `message` to the objects that survive scene loads until one answers.
bool ask_survivors(engine::Scene& scene, std::string_view message) {
    // By index: the advertising component may make objects while it answers.
    const auto& objects = scene.objects();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        engine::SceneObject& o = *objects[i];
        if (o.survive_loads && o.alive() && o.send_message(message)) return true;
    }
    return false;
}

}  // namespace

bool request_interstitial(engine::Scene& scene) { return ask_survivors(scene, show_interstitial_message); }

bool request_rewarded_video(engine::Scene& scene) { return ask_survivors(scene, show_rewarded_video_message); }

}  // namespace game
