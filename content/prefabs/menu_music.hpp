// The menus' music: one call gives a menu scene its looping theme, which plays
// while "Music" reads 1 and stops when it reads 2.
#pragma once

namespace engine {
class Scene;
}

namespace content {

// Adds the object "bgmusic" with its audio source looping the menu theme and the bgmusic component.
void add_menu_music(engine::Scene& scene);

}  // namespace content
