#include "content/prefabs/menu_music.hpp"

#include "content/art/sounds.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/scene.hpp"
#include "game/state/bgmusic.hpp"

namespace content {

void add_menu_music(engine::Scene& scene) {
    engine::SceneObject& music = scene.create("bgmusic");
    auto& source = music.add_component<engine::AudioSource>();
    source.clip = art::sound("menu_theme");
    source.loop = true;
    // The theme loops on the source itself; the one-shot over its start stays unset, or the
    // theme would be heard twice at once.
    music.add_component<game::bgmusic>();
}

}  // namespace content
