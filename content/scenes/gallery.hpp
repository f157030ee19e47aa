// "gallery": the game's art laid out for looking at. A meadow with trees,
// rocks, bushes and a pond; the eight animals in a row, each cycling through
// its clips; the seven rifles on a rack; a camera that orbits the row when the
// view is dragged.
#pragma once

namespace engine {
class Scene;
}

namespace content {

void build_gallery(engine::Scene& scene);

}  // namespace content
