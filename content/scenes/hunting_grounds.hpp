// The level scenes: the six where the quarry levels are played (three of them
// also play campaign levels) and the campaign's own two. Each holds the
// level base, the player rig, its set-up component with every field bound to
// an object of the same name, the shooting positions, the skies and lights of
// its presets, and the two night-vision effects on the view camera.
#pragma once

namespace engine {
class Scene;
}

namespace content {

void build_night_forest(engine::Scene& scene);  // "Level1": wolves and boars by night
void build_night_meadow(engine::Scene& scene);  // "Level2": rabbits and eagles by night
void build_lake(engine::Scene& scene);          // "Level3": stags and ducks, day or night
void build_hills(engine::Scene& scene);         // "Level4": wolves, boars and eagles by day
void build_valley(engine::Scene& scene);        // "Level5": stags and rabbits by day
void build_snowfield(engine::Scene& scene);     // "Level6": stags and wolves in the snow
void build_plain(engine::Scene& scene);         // "Level8": stags, lions and rabbits on a dry plain
void build_snowy_pass(engine::Scene& scene);    // "Level9": stags, bears and lions in a snowy pass

}  // namespace content
