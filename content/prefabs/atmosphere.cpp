/*
 * Adds the screenshot object to a scene and an ambient loop to a lake's surface.
 */
#include "content/prefabs/atmosphere.hpp"

#include "content/art/sounds.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "game/atmosphere/screen_shot.hpp"
#include "game/atmosphere/water_sound.hpp"

namespace content {

namespace {

constexpr float water_volume = 0.5f;  // under the shots and the animals

}  // namespace

void add_screenshot_key(engine::Scene& scene) { scene.create("ScreenShot").add_component<game::ScreenShot>(); }

void add_water_sound(engine::SceneObject& water) {
    auto& source = water.add_component<engine::AudioSource>();
    source.clip = art::sound("water");
    source.loop = true;
    source.set_volume(water_volume);
    // Comes last because it is handed the source made above, already holding its clip, its looping
    // flag and its volume of 0.5.
    water.add_component<game::waterSound>().source = source;
}

}  // namespace content
